#pragma once

// Inside of the window layer: the tasks of one dialog (Dialog::RunTask)
// and the busy state of its window while one runs. Not for use outside
// ui/window/ and its tests.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "ui/window/task.h"

class QWidget;

class TaskRunner : public QObject {
  Q_OBJECT

 public:
  explicit TaskRunner(QWidget* window);
  // Cancels the running task and waits for every worker to end.
  ~TaskRunner() override;

  bool Start(DialogTask task);
  bool Running() const { return running_; }
  // Ends the running task as cancelled (its `cancelled` runs); the worker
  // stops at its next poll, and what it returns is dropped.
  void Cancel();

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  struct WorkerState {
    std::atomic<bool> workDone{false};
    std::atomic<bool> over{false};  // nothing more of the worker's left to run
  };
  struct Worker {
    unsigned generation = 0;
    std::thread thread;
    std::shared_ptr<WorkerState> state;
  };

  // The worker of the running task, once its work is over.
  Q_INVOKABLE void DeliverFinished();
  // Input and the cursor back. After work that showed it was busy, Escape
  // is still swallowed for a moment: one meant for the work must not end
  // the dialog.
  void EndBusy();
  void ShowProgress();
  void JoinFinishedWorkers();
  bool BusyInput(QObject* object, QEvent* event);

  QPointer<QWidget> window_;
  std::vector<Worker> workers_;
  std::shared_ptr<TaskControl> control_;
  DialogTask task_;
  unsigned generation_ = 0;
  bool running_ = false;
  bool filtering_ = false;
  bool cursorShown_ = false;
  int shownPermille_ = -1;
  std::chrono::steady_clock::time_point escapeQuietUntil_{};
  QTimer progressTimer_;
  QTimer quietTimer_;  // takes the event filter away once Escape is free again
};
