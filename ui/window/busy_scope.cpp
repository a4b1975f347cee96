#include "ui/window/busy_scope.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>

namespace {

// Repaints and timers at this pace at most: often enough to look alive,
// rarely enough to cost the work nothing.
constexpr std::chrono::milliseconds kEventPace{40};

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

class BusyScope::InputBlocker : public QObject {
 public:
  InputBlocker() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
  }
  ~InputBlocker() override {
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!IsInput(event->type())) return false;
    event->ignore();
    return true;
  }
};

BusyScope::BusyScope(std::chrono::milliseconds delay)
    : start_(Clock::now()), lastEvents_(start_), delay_(delay) {}

// Input that came in since the last Tick was made while the cursor was busy:
// it is dropped with the rest, not acted on once the work is done.
BusyScope::~BusyScope() {
  if (blocker_) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void BusyScope::Tick() {
  const auto now = Clock::now();
  if (now - start_ < delay_) return;
  if (!blocker_) {
    blocker_ = std::make_unique<InputBlocker>();
  } else if (now - lastEvents_ < kEventPace) {
    return;
  }
  lastEvents_ = now;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}
