// Work off the window's thread: the result comes back to the window's
// thread, the window takes no input meanwhile (and keeps none for later),
// Escape and the close button cancel, and a cancel and a result never both
// reach the dialog.

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/window/test_dialog.h"
#include "ui/window/task.h"

namespace {

using window_testing::WorkerGate;

// A task that records what reaches the window's thread, and on which thread.
class TaskTest : public DialogFixture {
 protected:
  bool Start() {
    return dialog->RunTask(MakeTask<std::thread::id>(
        [](TaskControl&) { return std::this_thread::get_id(); },
        [this](std::thread::id worker) {
          ++finished;
          workerThread = worker;
          deliveredOn = std::this_thread::get_id();
        }));
  }
  bool StartCancellable() {
    DialogTask task = MakeTask<int>([](TaskControl&) { return 0; }, [this](int) { ++finished; });
    task.cancelled = [this] { ++cancelled; };
    return dialog->RunTask(std::move(task));
  }

  int finished = 0;
  int cancelled = 0;
  std::thread::id workerThread;
  std::thread::id deliveredOn;
};

TEST_F(TaskTest, TheWorkRunsOnAWorkerAndItsResultComesBackToTheWindowsThread) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(dialog->TaskRunning());
  window_testing::WaitForTask(*dialog);
  EXPECT_EQ(finished, 1);
  EXPECT_NE(workerThread, std::this_thread::get_id());
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_FALSE(dialog->TaskRunning());
  EXPECT_TRUE(Start());  // the next one may start
  window_testing::WaitForTask(*dialog);
  EXPECT_EQ(finished, 2);
}

TEST_F(TaskTest, WhileATaskRunsInputIsDroppedNotKeptForLater) {
  auto* box = qobject_cast<QLineEdit*>(Widget(kFirstBox));
  window_testing::Click(*dialog, kFirstBox);
  box->setText("7");
  dialog->log.clear();
  WorkerGate gate;
  ASSERT_TRUE(Start());
  ASSERT_TRUE(gate.WaitEntered());
  EXPECT_FALSE(Start());  // one task at a time

  window_testing::TypeText(*dialog, "8");
  QApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, "9"));
  QMimeData dragged;
  dragged.setText("5");
  QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &drop);
  window_testing::Click(*dialog, kRunButton);
  window_testing::PressKeyCode(*dialog, Qt::Key_S, window_testing::kAlt);
  window_testing::PressKey(*dialog, Key::Space, window_testing::kAlt);  // the system menu
  window_testing::PressKey(*dialog, Key::F1);
  window_testing::RightClick(*dialog, 2, 2);
  // A button pressed by an accessibility tool, and the focus moved away
  // from a box by the program.
  qobject_cast<QAbstractButton*>(Widget(kClearButton))->click();
  Widget(kSecondBox)->setFocus();
  window_testing::ProcessEvents();
  EXPECT_FALSE(window_testing::PopupMenuOpen());

  gate.Open();
  window_testing::WaitForTask(*dialog);
  window_testing::ProcessEvents();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(box->text().toStdString(), "7");
  EXPECT_TRUE(dialog->log.empty()) << dialog->log.front();
  EXPECT_EQ(dialog->keys.size(), 0u);

  window_testing::Click(*dialog, kFirstBox);
  box->end(false);
  window_testing::TypeText(*dialog, "8");
  EXPECT_EQ(box->text().toStdString(), "78");
}

TEST_F(TaskTest, WhileATaskRunsTheWindowStillPaintsAndMoves) {
  WorkerGate gate;
  ASSERT_TRUE(Start());
  ASSERT_TRUE(gate.WaitEntered());
  QWidget* window = dialog->Window();
  const int paintsBefore = dialog->paints;
  window->update();
  const QPoint moved = window->pos() + QPoint(30, 20);
  window->move(moved);
  QTRY_VERIFY(dialog->paints > paintsBefore);
  EXPECT_EQ(window->pos(), moved);
  EXPECT_TRUE(dialog->TaskRunning());
}

TEST_F(TaskTest, EscapeCancelsAndLeavesTheWindowOpen) {
  WorkerGate gate;
  ASSERT_TRUE(StartCancellable());
  ASSERT_TRUE(gate.WaitEntered());
  window_testing::PressKey(*dialog, Key::Escape);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(dialog->TaskRunning());
  // The cancel reaches the worker: the gate lets it go without being opened.
  ASSERT_TRUE(gate.WaitLeft());
  window_testing::ProcessEvents();
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->Count("cancel"), 0);
}

TEST_F(TaskTest, TheCloseButtonCancelsAndClosesAtOnce) {
  WorkerGate gate;
  ASSERT_TRUE(StartCancellable());
  ASSERT_TRUE(gate.WaitEntered());
  dialog->Window()->close();
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_FALSE(dialog->Window()->isVisible());
  ASSERT_TRUE(gate.WaitLeft());
  window_testing::ProcessEvents();
  EXPECT_EQ(finished, 0);
}

// The worker's result is already on its way when Escape arrives: the cancel
// wins, and the result is dropped.
TEST_F(TaskTest, AResultOvertakenByACancelIsDropped) {
  WorkerGate gate;
  ASSERT_TRUE(StartCancellable());
  gate.Open();
  ASSERT_TRUE(gate.WaitLeft());
  window_testing::PressKey(*dialog, Key::Escape);
  window_testing::ProcessEvents();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(dialog->IsOpen());
}

// Past 0.2 s the cursor and the progress show; an Escape just after such
// work ends was meant for it and does not close the window.
TEST_F(TaskTest, LongWorkShowsItsProgressAndTheBusyCursor) {
  std::atomic<bool> go{false};
  std::vector<int> shown;
  DialogTask task = MakeTask<int>(
      [&go](TaskControl& control) {
        control.SetProgress(1, 4);
        while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
      },
      [this](int) { ++finished; });
  task.progress = [&shown](int permille) { shown.push_back(permille); };
  ASSERT_TRUE(dialog->RunTask(std::move(task)));
  window_testing::ProcessEvents();
  EXPECT_TRUE(shown.empty());
  QTRY_VERIFY_WITH_TIMEOUT(!shown.empty() && shown.back() == 250, 5000);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
  go = true;
  window_testing::WaitForTask(*dialog);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  window_testing::PressKey(*dialog, Key::Escape);
  EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(TaskTest, ShortWorkShowsNothingAndEscapeAfterItIsTheDialogs) {
  bool progressShown = false;
  DialogTask task = MakeTask<int>([](TaskControl&) { return 0; }, [this](int) { ++finished; });
  task.progress = [&progressShown](int) { progressShown = true; };
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(dialog->RunTask(std::move(task)));
  window_testing::WaitForTask(*dialog);
  EXPECT_EQ(finished, 1);
  // The worker's thread itself may be that late on a loaded machine.
  if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(150)) {
    GTEST_SKIP() << "the task took as long as the busy display's delay";
  }
  EXPECT_FALSE(progressShown);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  window_testing::PressKey(*dialog, Key::Escape);
  EXPECT_FALSE(dialog->IsOpen());
}

}  // namespace
