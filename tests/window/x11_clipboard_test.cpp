// The X11 clipboard reader against owners of our own on a private X server
// (Xvfb): one that never answers, one that answers at once, incremental
// transfers with a true, a huge and an understated announced size, and one
// that offers Latin-1 only. Skipped where Xvfb is not installed.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "ui/window/x11_clipboard.h"

namespace {

// A private X server for the whole test program; DISPLAY names it.
class PrivateDisplay : public ::testing::Environment {
 public:
  // Xvfb picks a free display number itself and writes it to the pipe, so parallel runs do not
  // collide. On any failure ready stays false and the tests are skipped.
  void SetUp() override {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    // -noreset: the server would start afresh whenever its last client left.
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset",
                          "-screen", "0", "64x64x24", nullptr};
    pid_ = fork();
    if (pid_ == 0) {
      // The server ends with the test program, however that ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      // The child needs only the write end, which stays open across exec because pipe sets no
      // close-on-exec flag.
      close(fds[0]);
      execvp("Xvfb", const_cast<char**>(argv));
      // Reached only if exec failed. _exit leaves out the exit handlers and buffered output that
      // the child copied from the test program.
      _exit(127);
    }
    // A failed fork gives -1, and kill(-1) would signal every process the user may signal. 0
    // stands for no server here and in TearDown.
    if (pid_ < 0) pid_ = 0;
    // The parent has to drop its write end: otherwise a child that fails to start would give no
    // end of file, and the loop below would wait out its ten seconds.
    close(fds[1]);
    std::string number;
    char c;
    pollfd in{fds[0], POLLIN, 0};
    while (pid_ != 0 && poll(&in, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // An empty number means that the server never reported. A reported 99 makes DISPLAY ":99",
    // which later connections pick up by default.
    if (!number.empty()) {
      setenv("DISPLAY", (":" + number).c_str(), 1);
      ready = true;
    }
  }
  void TearDown() override {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  static inline bool ready = false;

 private:
  pid_t pid_ = 0;
};

// Initialised before main runs the tests, so the server is up before the first of them. GoogleTest
// takes ownership of the object, hence no delete.
const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new PrivateDisplay);

// Creates the atom if the server does not know it yet. The reply is allocated by xcb and freed
// here; a failed request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// InParts uses the INCR protocol, in which the data follows in pieces. LatinOnly refuses every
// target but STRING.
enum class Answer { Never, AtOnce, InParts, LatinOnly };

// Owns the CLIPBOARD selection on a connection and a thread of its own and
// answers requests for it as told.
class Owner {
 public:
  Owner(Answer answer, std::string data, std::uint32_t announced = 0, std::size_t part = 1000)
      : answer_(answer), data_(std::move(data)), announced_(announced), part_(part) {
    c_ = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    clipboard_ = Atom(c_, "CLIPBOARD");
    utf8_ = Atom(c_, "UTF8_STRING");
    incr_ = Atom(c_, "INCR");
    window_ = xcb_generate_id(c_);
    // Never mapped: the window exists only because a selection must be owned by one.
    xcb_create_window(c_, 0, window_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
    // The reply is not used. Waiting for it makes sure the server has handled the ownership
    // request, so a read straight after construction finds this owner.
    std::free(xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, clipboard_), nullptr));
    // Started last, because Serve uses the connection, the atoms and the window set up above.
    thread_ = std::thread([this] { Serve(); });
  }
  ~Owner() {
    // The thread has to end before the connection it uses is closed. Closing it destroys the
    // window and so gives up the selection.
    stop_ = true;
    thread_.join();
    xcb_disconnect(c_);
  }

  // Counted on the owner's thread and read by the test, hence atomic.
  std::atomic<int> requests{0};

 private:
  void Serve() {
    while (!stop_) {
      pollfd display{xcb_get_file_descriptor(c_), POLLIN, 0};
      // The 10 ms limit lets the loop notice stop_ even when no event arrives.
      poll(&display, 1, 10);
      while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
        // The top bit marks events sent by another client and is not part of the type.
        const int type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
          Request(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        } else if (type == XCB_PROPERTY_NOTIFY) {
          const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(event);
          // The reader deletes the property to ask for the next piece. Our own writes raise the
          // same event with another state and must not trigger one.
          if (p->window == requestor_ && p->atom == property_ && p->state == XCB_PROPERTY_DELETE)
            NextPart();
        }
        std::free(event);
      }
      // xcb only queues requests; without this flush the answers could stay in the buffer while
      // the reader waits.
      xcb_flush(c_);
    }
  }

  void Request(const xcb_selection_request_event_t& r) {
    ++requests;
    if (answer_ == Answer::Never) return;
    const bool utf8 = r.target == utf8_;
    xcb_atom_t property = r.property;
    // True when the target is refused. A refusal is still answered, with a notification whose
    // property is XCB_NONE, so the reader can try another target.
    if (answer_ == Answer::LatinOnly ? r.target != XCB_ATOM_STRING : !utf8) {
      property = XCB_NONE;
    } else if (answer_ == Answer::InParts) {
      requestor_ = r.requestor;
      property_ = r.property;
      sent_ = 0;
      const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
      // Asked for before the notification goes out, so that the reader's first delete is not
      // missed. Event masks are kept per client, so the reader's own is untouched.
      xcb_change_window_attributes(c_, r.requestor, XCB_CW_EVENT_MASK, &events);
      // Holds only the announced size, as one 32-bit value. It may differ from the real size,
      // which the tests use.
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, r.requestor, r.property, incr_, 32, 1, &announced_);
    } else {
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, r.requestor, r.property, r.target, 8,
                          std::uint32_t(data_.size()), data_.data());
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = r.time;
    notify.requestor = r.requestor;
    notify.selection = r.selection;
    notify.target = r.target;
    notify.property = property;
    // xcb_send_event reads 32 bytes, more than the notification structure has, so it is copied
    // into a zeroed buffer of that size.
    char buffer[32] = {};
    std::memcpy(buffer, &notify, sizeof notify);
    xcb_send_event(c_, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT, buffer);
  }

  void NextPart() {
    // 5000 bytes in parts of 1000 take five calls. The sixth writes zero bytes, which is how INCR
    // marks the end.
    const std::size_t size = std::min(part_, data_.size() - sent_);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, requestor_, property_, utf8_, 8,
                        std::uint32_t(size), data_.data() + sent_);
    sent_ += size;
  }

  Answer answer_;
  std::string data_;
  std::uint32_t announced_;
  std::size_t part_;
  std::size_t sent_ = 0;
  xcb_connection_t* c_;
  xcb_atom_t clipboard_, utf8_, incr_;
  xcb_window_t window_;
  // XCB_NONE until a transfer in parts begins, so earlier property events match nothing.
  xcb_window_t requestor_ = XCB_NONE;
  xcb_atom_t property_ = XCB_NONE;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class X11ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here also keeps the test body from running, so no test connects without a server.
    if (!PrivateDisplay::ready) GTEST_SKIP() << "Xvfb not installed";
  }
  std::optional<X11ClipboardData> Read(std::size_t limit, int timeoutMs = 2000) {
    // Starts from zero so that the count belongs to this read alone. The callback returns true to
    // stop waiting, first on call giveUpAfter + 1.
    asked = 0;
    return ReadX11Clipboard(limit, [this] { return ++asked > giveUpAfter; }, timeoutMs);
  }
  int asked = 0;
  int giveUpAfter = 1000000;
};

TEST_F(X11ClipboardTest, NoOwnerIsNoText) {
  const std::optional<X11ClipboardData> data = Read(100);
  ASSERT_TRUE(data.has_value());
  // An absent owner is a result with a status, not an empty optional.
  EXPECT_EQ(data->status, ClipboardStatus::NoText);
}

TEST_F(X11ClipboardTest, AnOwnerThatNeverAnswersIsToldApartFromAnEmptyClipboard) {
  Owner owner(Answer::Never, "");
  const auto start = std::chrono::steady_clock::now();
  const std::optional<X11ClipboardData> data = Read(100, 300);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->status, ClipboardStatus::NoAnswer);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  // The reader asked whether to go on waiting more than once (every slice of
  // the wait; a loaded machine may give it fewer slices than 300 ms hold).
  EXPECT_GE(asked, 3);
  // And gives up when told to.
  giveUpAfter = 2;
  const auto again = std::chrono::steady_clock::now();
  // The timeout is ten seconds, so an end within two can only come from the callback, which says
  // stop on its third call.
  EXPECT_EQ(Read(100, 10000)->status, ClipboardStatus::NoAnswer);
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::seconds(2));
}

TEST_F(X11ClipboardTest, TheDataIsReadOnlyWithinTheLimit) {
  // The grid is 12 bytes long, so the second case sets the limit to 12 and shows that the limit
  // itself is still allowed.
  const std::string grid = "1\t2\t3\n4\t5\t6\n";
  // One byte above the 4999 limit. The 100 MB case sends these same 5000 bytes, which would fit,
  // and is refused for its announcement. With 1000 announced and a limit of 3000, the bytes
  // themselves have to be counted: the fourth part goes over.
  const std::string big(5000, '7');
  const struct {
    const char* what;
    Answer answer;
    std::string data;
    std::uint32_t announced;
    std::size_t limit;
    ClipboardStatus status;
  } cases[] = {
      {"at once", Answer::AtOnce, grid, 0, 100, ClipboardStatus::Text},
      {"at once, exactly the limit", Answer::AtOnce, grid, 0, grid.size(), ClipboardStatus::Text},
      {"at once, above the limit", Answer::AtOnce, big, 0, 4999, ClipboardStatus::TooLarge},
      {"in parts", Answer::InParts, big, 5000, 5000, ClipboardStatus::Text},
      {"in parts, 100 MB announced", Answer::InParts, big, 100u << 20, 8u << 20,
       ClipboardStatus::TooLarge},
      {"in parts, less announced than sent", Answer::InParts, big, 1000, 3000,
       ClipboardStatus::TooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new owner for each case; it lets go of the clipboard at the end of the loop body.
    Owner owner(c.answer, c.data, c.announced);
    const std::optional<X11ClipboardData> data = Read(c.limit);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->status, c.status);
    // A refused transfer leaves no partial data behind.
    EXPECT_EQ(data->bytes, c.status == ClipboardStatus::Text ? c.data : "");
    EXPECT_FALSE(data->latin1);
  }
}

TEST_F(X11ClipboardTest, ALatin1OnlyOwnerIsAskedForItsString) {
  Owner owner(Answer::LatinOnly, "x\xe9");
  const std::optional<X11ClipboardData> data = Read(100);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->status, ClipboardStatus::Text);
  // The byte 0xe9 alone is not valid UTF-8. It comes back unconverted, and latin1 tells the caller
  // how to decode it.
  EXPECT_EQ(data->bytes, "x\xe9");
  EXPECT_TRUE(data->latin1);
  EXPECT_EQ(owner.requests, 3);  // UTF8_STRING and text/plain;charset=utf-8 refused first
}

}  // namespace
