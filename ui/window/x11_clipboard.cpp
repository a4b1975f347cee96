/*
 * Reads the clipboard as text over an X connection of its own, opened and closed within one call.
 * ReadX11Clipboard asks the selection's owner for one text form after another, and the owner
 * answers by writing a property on a small window made for the purpose. Transfer then fetches that
 * property, either whole or in parts when its type is INCR. WaitFor does the waiting for events in
 * both stages, so the time limit and cancellation apply there.
 */
#include "ui/window/x11_clipboard.h"

#ifdef QRV_HAVE_XCB

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// How long one wait for the display lasts before `cancelled` is asked.
constexpr int kSliceMs = 20;

// XCB hands out replies and events from malloc, so they must go back through free, not delete.
struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, Free>;
using Event = XcbPtr<xcb_generic_event_t>;

class Connection {
 public:
  // xcb_connect returns a connection object even on failure, hence the check in Ok() and the
  // unconditional disconnect.
  Connection() : c_(xcb_connect(nullptr, &screen_)) {}
  ~Connection() { xcb_disconnect(c_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Ok() const { return xcb_connection_has_error(c_) == 0; }
  xcb_connection_t* get() const { return c_; }

  const xcb_screen_t* Screen() const {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it))
      if (i == screen_) return it.data;
    return nullptr;
  }

 private:
  // Must stay declared before c_: members initialise in this order, and a later `= 0` would wipe
  // the screen number xcb_connect has written.
  int screen_ = 0;
  xcb_connection_t* c_;
};

// Waits for a reply from the server. The 0 lets it create a name it does not know yet; a failed
// request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The next event that `wanted` takes, or none once `timeoutMs` has passed
// without one (or the connection broke, or the read was cancelled).
template <typename Wanted>
Event WaitFor(xcb_connection_t* c, Wanted wanted, int timeoutMs,
              const std::function<bool()>& cancelled) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Events that `wanted` refuses are freed and lost. This also drops the notice of the owner's
    // first property write, which precedes its SelectionNotify and would otherwise pass for the
    // first part of an incremental transfer.
    while (Event event{xcb_poll_for_event(c)}) {
      if (wanted(event.get())) return event;
    }
    if (xcb_connection_has_error(c)) return nullptr;
    // Rounded up, so 0.4 ms left still counts as 1 and the wait does not end early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || (cancelled && cancelled())) return nullptr;
    pollfd display{xcb_get_file_descriptor(c), POLLIN, 0};
    // With 50 ms left and no event the waits last 20, 20 and 10 ms. The result of poll is not
    // needed, since the loop looks for events and errors again anyway.
    poll(&display, 1, int(std::min<long long>(left, kSliceMs)));
  }
}

class Transfer {
 public:
  Transfer(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, std::size_t limit,
           int timeoutMs, const std::function<bool()>& cancelled)
      : c_(c), window_(window), property_(property), limit_(limit), timeoutMs_(timeoutMs),
        cancelled_(cancelled) {}

  // Reads the property the owner has written its answer to.
  X11ClipboardData Read(xcb_atom_t incr) {
    // Asking for zero units moves no data but tells the type and, in bytes_after, the full size,
    // so the limit is checked before anything is fetched.
    XcbPtr<xcb_get_property_reply_t> head = Get(false, XCB_GET_PROPERTY_TYPE_ANY, 0);
    if (!head) return {ClipboardStatus::NoAnswer, {}, false};
    if (head->type == incr) return ReadIncrementally(incr);
    if (head->bytes_after > limit_) return {ClipboardStatus::TooLarge, {}, false};
    X11ClipboardData data{ClipboardStatus::Text, {}, false};
    if (!Take(head->bytes_after, data.bytes)) data.status = ClipboardStatus::NoAnswer;
    return data;
  }

 private:
  // The property, of at most `words` 32-bit units from its start; its
  // bytes_after then tells the size of the rest.
  XcbPtr<xcb_get_property_reply_t> Get(bool remove, xcb_atom_t type, std::uint32_t words) {
    return XcbPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        c_, xcb_get_property(c_, remove, window_, property_, type, 0, words), nullptr));
  }

  // Appends the whole property (`bytes` long) to `out` and deletes it.
  bool Take(std::uint32_t bytes, std::string& out) {
    XcbPtr<xcb_get_property_reply_t> whole =
        Get(true, XCB_GET_PROPERTY_TYPE_ANY, std::uint32_t((std::uint64_t(bytes) + 3) / 4));
    if (!whole) return false;
    out.append(static_cast<const char*>(xcb_get_property_value(whole.get())),
               std::size_t(xcb_get_property_value_length(whole.get())));
    return true;
  }

  // The owner sends the data in parts, each written to the property once
  // the last one has been deleted, and an empty part at the end.
  X11ClipboardData ReadIncrementally(xcb_atom_t incr) {
    // The announced size, a lower bound of the whole.
    if (XcbPtr<xcb_get_property_reply_t> announced = Get(false, incr, 1)) {
      std::uint32_t size = 0;
      if (xcb_get_property_value_length(announced.get()) >= 4) {
        std::memcpy(&size, xcb_get_property_value(announced.get()), 4);
        if (size > limit_) return {ClipboardStatus::TooLarge, {}, false};
      }
    }
    // Deleting the announcement tells the owner to write the first part. No reply is awaited here,
    // so the request must be flushed or the owner would never see it.
    xcb_delete_property(c_, window_, property_);
    xcb_flush(c_);
    X11ClipboardData data{ClipboardStatus::Text, {}, false};
    for (;;) {
      const auto newPart = [this](const xcb_generic_event_t* e) {
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        // Our own deletions raise the same event with another state, so only a new value counts as
        // a part.
        return p->window == window_ && p->atom == property_ && p->state == XCB_PROPERTY_NEW_VALUE;
      };
      // The time limit starts afresh for each part; a long transfer may take longer in all.
      if (!WaitFor(c_, newPart, timeoutMs_, cancelled_)) return {ClipboardStatus::NoAnswer, {}, false};
      XcbPtr<xcb_get_property_reply_t> head = Get(false, XCB_GET_PROPERTY_TYPE_ANY, 0);
      if (!head) return {ClipboardStatus::NoAnswer, {}, false};
      const std::uint32_t size = head->bytes_after;
      // Compares with the room left: with a limit of 100 and 70 bytes held, a part of 31 is
      // refused. The min keeps the unsigned subtraction from wrapping.
      if (size > limit_ - std::min(limit_, data.bytes.size()))
        return {ClipboardStatus::TooLarge, {}, false};
      std::string part;
      // Taking a part deletes it, which asks the owner for the next. The empty last part is taken
      // as well, before the return.
      if (!Take(size, part)) return {ClipboardStatus::NoAnswer, {}, false};
      xcb_flush(c_);
      if (size == 0) return data;
      data.bytes += part;
    }
  }

  xcb_connection_t* c_;
  xcb_window_t window_;
  xcb_atom_t property_;
  std::size_t limit_;
  int timeoutMs_;
  // A reference, so the caller's function must outlive the Transfer.
  const std::function<bool()>& cancelled_;
};

}  // namespace

// Gives nullopt when the display, its screen or the owner query fails. With no owner, or none of
// the forms on offer, the result is a default X11ClipboardData.
std::optional<X11ClipboardData> ReadX11Clipboard(std::size_t limit,
                                                 const std::function<bool()>& cancelled,
                                                 int timeoutMs) {
  Connection connection;
  if (!connection.Ok()) return std::nullopt;
  xcb_connection_t* c = connection.get();
  const xcb_screen_t* screen = connection.Screen();
  if (screen == nullptr) return std::nullopt;

  const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
  XcbPtr<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
  if (!owner) return std::nullopt;
  if (owner->owner == XCB_NONE) return X11ClipboardData{};

  const xcb_atom_t incr = Atom(c, "INCR");
  const xcb_atom_t property = Atom(c, "QRV_CLIPBOARD");
  // The text forms, best first; STRING is ISO 8859-1.
  const xcb_atom_t forms[] = {Atom(c, "UTF8_STRING"), Atom(c, "text/plain;charset=utf-8"),
                              XCB_ATOM_STRING};
  const xcb_window_t window = xcb_generate_id(c);
  // Without this mask the window would get no property events and an incremental transfer would
  // time out.
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, 0, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);

  for (const xcb_atom_t form : forms) {
    if (form == XCB_ATOM_NONE) continue;
    xcb_convert_selection(c, window, clipboard, form, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    const auto answer = [window](const xcb_generic_event_t* e) {
      // The owner's answer comes through SendEvent, which sets the top bit of the type; the mask
      // removes it.
      return (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
             reinterpret_cast<const xcb_selection_notify_event_t*>(e)->requestor == window;
    };
    const Event notify = WaitFor(c, answer, timeoutMs, cancelled);
    // Silence ends the read instead of trying the next form, so an owner that hangs costs one time
    // limit, not three.
    if (!notify) return X11ClipboardData{ClipboardStatus::NoAnswer, {}, false};
    // No property: the owner does not offer its data in this form.
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(notify.get())->property == XCB_NONE)
      continue;
    X11ClipboardData data = Transfer(c, window, property, limit, timeoutMs, cancelled).Read(incr);
    data.latin1 = form == XCB_ATOM_STRING;
    return data;
  }
  return X11ClipboardData{};
}

#else

// Built without XCB, this gives the same result as a display that cannot be reached.
std::optional<X11ClipboardData> ReadX11Clipboard(std::size_t, const std::function<bool()>&, int) {
  return std::nullopt;
}

#endif
