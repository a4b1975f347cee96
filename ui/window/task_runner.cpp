#include "ui/window/task_runner.h"

#include <system_error>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "ui/window/dialog_widget.h"

#include <mutex>

namespace {

// The busy cursor and the progress show from then on: shorter work passes
// without a flicker.
constexpr std::chrono::milliseconds kShowAfter{200};
constexpr std::chrono::milliseconds kProgressPace{100};
// An Escape this soon after the work ended was meant for the work.
constexpr std::chrono::milliseconds kEscapeQuiet{500};

std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}

TaskWorkerHook& WorkerHook() {
  static TaskWorkerHook hook;
  return hook;
}

TaskWorkerHook CurrentHook() {
  std::lock_guard lock(HookMutex());
  return WorkerHook();
}

// Besides keys, clicks and menus, a busy window takes no drop and no touch.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return IsCommandInput(type);
  }
}

bool IsEscape(const QEvent* event) {
  const QEvent::Type type = event->type();
  return (type == QEvent::KeyPress || type == QEvent::KeyRelease ||
          type == QEvent::ShortcutOverride) &&
         static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

}  // namespace

TaskWorkerHook SetTaskWorkerHook(TaskWorkerHook hook) {
  std::lock_guard lock(HookMutex());
  TaskWorkerHook previous = std::move(WorkerHook());
  WorkerHook() = std::move(hook);
  return previous;
}

TaskRunner::TaskRunner(QWidget* window) : window_(window) {
  progressTimer_.setInterval(kProgressPace);
  connect(&progressTimer_, &QTimer::timeout, this, [this] { ShowProgress(); });
  quietTimer_.setSingleShot(true);
  connect(&quietTimer_, &QTimer::timeout, this, [this] {
    if (running_ || !filtering_) return;
    qApp->removeEventFilter(this);
    filtering_ = false;
  });
}

TaskRunner::~TaskRunner() {
  if (running_) control_->Cancel();
  running_ = false;
  progressTimer_.stop();
  if (cursorShown_) QApplication::restoreOverrideCursor();
  if (filtering_) qApp->removeEventFilter(this);
  for (Worker& worker : workers_) worker.thread.join();
}

bool TaskRunner::Start(DialogTask task) {
  if (running_ || window_ == nullptr) return false;
  JoinFinishedWorkers();
  task_ = std::move(task);
  control_ = std::make_shared<TaskControl>();
  const unsigned generation = ++generation_;
  running_ = true;
  shownPermille_ = -1;
  if (!filtering_) {
    qApp->installEventFilter(this);
    filtering_ = true;
  }
  QTimer::singleShot(kShowAfter, this, [this, generation] {
    if (!running_ || generation != generation_) return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    cursorShown_ = true;
    ShowProgress();
    progressTimer_.start();
  });

  Worker worker;
  worker.generation = generation;
  worker.state = std::make_shared<WorkerState>();
  try {
    worker.thread = std::thread([this, control = control_, work = std::move(task_.work),
                                 hook = CurrentHook(), state = worker.state]() mutable {
      if (hook.enter) hook.enter(*control);
      work(*control);
      // What the work captured goes before the result is handed over: the
      // window's thread then holds the last share of anything it reads.
      work = nullptr;
      state->workDone.store(true, std::memory_order_release);
      // Called by name, the call carries nothing made on this thread: what
      // the work left is read only after the flag above. The runner outlives
      // the worker (it joins it), so it can take the call.
      QMetaObject::invokeMethod(this, "DeliverFinished", Qt::QueuedConnection);
      if (hook.leave) hook.leave();
      state->over.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    // No thread to be had (no memory left for its stack): no task, and the
    // window takes input again.
    running_ = false;
    EndBusy();
    return false;
  }
  workers_.push_back(std::move(worker));
  return true;
}

void TaskRunner::Cancel() {
  if (!running_) return;
  control_->Cancel();
  running_ = false;
  EndBusy();
  const std::function<void()> cancelled = std::move(task_.cancelled);
  task_ = {};
  if (cancelled) cancelled();
}

void TaskRunner::DeliverFinished() {
  // Also called for a worker whose task was cancelled: its result is dropped.
  if (!running_ || workers_.empty()) return;
  const Worker& current = workers_.back();
  if (current.generation != generation_ ||
      !current.state->workDone.load(std::memory_order_acquire)) {
    return;
  }
  running_ = false;
  EndBusy();
  const std::function<void()> finished = std::move(task_.finished);
  task_ = {};
  if (finished) finished();
}

void TaskRunner::EndBusy() {
  progressTimer_.stop();
  // Work too short to be seen is too short to be cancelled.
  if (cursorShown_) {
    QApplication::restoreOverrideCursor();
    cursorShown_ = false;
    escapeQuietUntil_ = std::chrono::steady_clock::now() + kEscapeQuiet;
  }
  quietTimer_.start(std::chrono::steady_clock::now() < escapeQuietUntil_ ? kEscapeQuiet
                                                                         : std::chrono::milliseconds(0));
}

void TaskRunner::ShowProgress() {
  if (!running_ || !task_.progress) return;
  const int permille = control_->Permille();
  if (permille == shownPermille_) return;
  shownPermille_ = permille;
  const std::function<void(int)> progress = task_.progress;
  progress(permille);
}

void TaskRunner::JoinFinishedWorkers() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->state->over.load(std::memory_order_acquire)) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

bool TaskRunner::eventFilter(QObject* object, QEvent* event) {
  if (!IsInput(event->type())) return false;
  QWidget* widget = InputTarget(object);
  if (widget == nullptr || window_ == nullptr || widget->window() != window_) return false;
  if (running_) return BusyInput(object, event);
  if (IsEscape(event) && std::chrono::steady_clock::now() < escapeQuietUntil_) return true;
  return false;
}

bool TaskRunner::BusyInput(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsEscape(event)) Cancel();
  return true;
}
