// The clipboard as pastes read it: through the toolkit, within a limit, and
// from a stand-in source read on a worker, busy while it is waited for.

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QMimeData>
#include <QTest>

#include <optional>
#include <string>

#include "tests/window/test_dialog.h"
#include "ui/window/clipboard.h"

namespace {

void PutMime(const char* format, const std::string& bytes) {
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(format), QByteArray::fromStdString(bytes));
  QApplication::clipboard()->setMimeData(data);
}

class ClipboardTest : public DialogFixture {
 protected:
  // Starts a read for a paste; `reading` holds what reached the dialog.
  bool Start(std::size_t limit) {
    // An earlier result must not pass for the new one.
    reading.reset();
    return ReadClipboardForPaste(*dialog, limit,
                                 [this](ClipboardReading r) { reading = std::move(r); });
  }
  ClipboardReading Read(std::size_t limit) {
    // Not ASSERT_TRUE, which returns without a value and so compiles only in a void function.
    EXPECT_TRUE(Start(limit));
    window_testing::WaitForTask(*dialog);
    return reading.value_or(ClipboardReading{ClipboardStatus::NoText, "(nothing delivered)"});
  }

  std::optional<ClipboardReading> reading;
};

TEST_F(ClipboardTest, TextGoesThroughAsUtf8AndOtherContentIsNoText) {
  SetClipboardText("x[1] = 1/2\n解なし");
  EXPECT_EQ(ClipboardText(), "x[1] = 1/2\n解なし");
  auto* image = new QMimeData;
  image->setImageData(QImage(2, 2, QImage::Format_RGB32));
  QApplication::clipboard()->setMimeData(image);
  EXPECT_EQ(ClipboardText(), std::nullopt);
  EXPECT_EQ(Read(10).status, ClipboardStatus::NoText);
  QApplication::clipboard()->setMimeData(new QMimeData);
  EXPECT_EQ(Read(10).status, ClipboardStatus::NoText);
}

TEST_F(ClipboardTest, AReadForAPasteRefusesATextAboveTheLimit) {
  // The limit is inclusive and counts UTF-8 bytes, not characters. An empty text is still Text,
  // distinct from a clipboard that holds none.
  const struct {
    const char* text;
    std::size_t limit;
    ClipboardStatus status;
  } cases[] = {
      {"12345", 5, ClipboardStatus::Text},
      {"12345", 4, ClipboardStatus::TooLarge},
      {"解なし", 9, ClipboardStatus::Text},  // three bytes a character
      {"解なし", 8, ClipboardStatus::TooLarge},
      {"", 0, ClipboardStatus::Text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " within " + std::to_string(c.limit));
    SetClipboardText(c.text);
    const ClipboardReading got = Read(c.limit);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.text, c.status == ClipboardStatus::Text ? c.text : "");
  }
}

TEST_F(ClipboardTest, AnotherProgramsUtf8IsMeasuredBeforeItIsConverted) {
  // Data offered only as UTF-8 bytes, as another program's clipboard is.
  PutMime("text/plain;charset=utf-8", std::string(100, '7'));
  EXPECT_EQ(Read(99).status, ClipboardStatus::TooLarge);
  EXPECT_EQ(Read(100).text, std::string(100, '7'));
  // A broken sequence reads as U+FFFD, as the toolkit's own text would.
  PutMime("text/plain;charset=utf-8", "1\xff" "2");
  // The byte 0xFF cannot occur in UTF-8, so the three bytes of U+FFFD take its place. The literals
  // are split because a hex escape would otherwise take the 2 as another digit.
  EXPECT_EQ(Read(100).text, "1\xEF\xBF\xBD" "2");
}

TEST_F(ClipboardTest, AnOwnerThatHasToBeAskedIsWaitedForBusyOnAWorker) {
  SetClipboardText("not read");
  for (const ClipboardStatus status : {ClipboardStatus::NoAnswer, ClipboardStatus::Text}) {
    SCOPED_TRACE(int(status));
    window_testing::ClipboardStandIn owner({status, status == ClipboardStatus::Text ? "1 2" : ""});
    window_testing::WorkerGate gate;
    ASSERT_TRUE(Start(42));
    ASSERT_TRUE(gate.WaitEntered());
    EXPECT_FALSE(reading.has_value());
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor() != nullptr, 5000);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    // The worker is held until here, so waiting for the task any earlier would not end.
    gate.Open();
    window_testing::WaitForTask(*dialog);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->status, status);
    EXPECT_EQ(reading->text, status == ClipboardStatus::Text ? "1 2" : "");
    EXPECT_EQ(owner.reads, 1);
    EXPECT_EQ(owner.limit, 42u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  // The system's clipboard once the stand-in is gone.
  EXPECT_EQ(Read(42).text, "not read");
}

TEST_F(ClipboardTest, EscapeGivesUpTheWait) {
  window_testing::ClipboardStandIn owner({ClipboardStatus::Text, "1 2"});
  window_testing::WorkerGate gate;
  ASSERT_TRUE(Start(42));
  ASSERT_TRUE(gate.WaitEntered());
  window_testing::PressKey(*dialog, Key::Escape);
  // The task counts as over at once, though the worker is still held at the gate.
  EXPECT_FALSE(dialog->TaskRunning());
  gate.Open();
  ASSERT_TRUE(gate.WaitLeft());
  // A late result could arrive only once the worker has left and events are processed, so
  // `reading` is checked after both.
  window_testing::ProcessEvents();
  EXPECT_FALSE(reading.has_value());
  EXPECT_TRUE(dialog->IsOpen());
}

}  // namespace
