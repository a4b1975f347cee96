// A long command: the busy cursor after the delay, repaints and timers on
// while keyboard and mouse input is dropped, everything back at the end.

#include "ui/window/busy_scope.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <thread>

#include "tests/window/test_dialog.h"

namespace {

TEST_F(DialogFixture, ABusyScopeDropsInputAndLetsTimersRun) {
  auto* box = qobject_cast<QLineEdit*>(Widget(kFirstBox));
  box->setFocus();
  box->setText("7");
  bool timerRan = false;
  {
    BusyScope busy(std::chrono::milliseconds(0));
    EXPECT_FALSE(busy.Busy());
    busy.Tick();
    ASSERT_TRUE(busy.Busy());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    QTimer::singleShot(0, [&] { timerRan = true; });
    QApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, "8"));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    busy.Tick();
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(box->text().toStdString(), "7");
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, "8"));
  QApplication::processEvents();
  EXPECT_EQ(box->text().toStdString(), "78");
}

// Input that arrived after the last Tick is dropped too, not acted on once
// the work is over; so is text dragged onto a box.
TEST_F(DialogFixture, InputLeftPendingOrDroppedOnABoxIsIgnoredWhileBusy) {
  auto* box = qobject_cast<QLineEdit*>(Widget(kFirstBox));
  box->setFocus();
  box->setText("7");
  {
    BusyScope busy(std::chrono::milliseconds(0));
    busy.Tick();
    ASSERT_TRUE(busy.Busy());
    QMimeData dragged;
    dragged.setText("9");
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    QApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, "8"));
  }
  QApplication::processEvents();
  EXPECT_EQ(box->text().toStdString(), "7");
}

TEST_F(DialogFixture, AShortCommandNeverShowsTheBusyCursor) {
  BusyScope busy(std::chrono::hours(1));
  busy.Tick();
  EXPECT_FALSE(busy.Busy());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
