#pragma once

// Long work of a dialog, off the window's thread (Dialog::RunTask). The
// work runs on a worker thread over what it captured, which must be its own
// copy of what it needs: never the dialog, a window, or data that the
// window's thread goes on using. It polls Cancelled() between steps of
// bounded size and may report how far it has come. What it returns is
// handed back to the window's thread.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Shared by the window's thread and the worker.
class TaskControl {
 public:
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }

  // `done` of at most `needed` steps.
  void SetProgress(long done, long needed) {
    const long clamped = done < 0 ? 0 : done > needed ? needed : done;
    permille_.store(needed > 0 ? static_cast<int>(clamped * 1000 / needed) : 0,
                    std::memory_order_relaxed);
  }
  int Permille() const { return permille_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> cancelled_{false};
  std::atomic<int> permille_{0};
};

struct DialogTask {
  // On the worker thread.
  std::function<void(TaskControl&)> work;
  // On the window's thread once the work is over, unless the task was
  // cancelled before.
  std::function<void()> finished;
  // On the window's thread, at once, when Escape or the dialog's end
  // cancels the task; `finished` never runs then.
  std::function<void()> cancelled;
  // On the window's thread while the task runs, from 0.2 s on: the
  // progress in thousandths, once at the start and then as it changes.
  std::function<void(int permille)> progress;
};

// A task whose work returns a Result (moved to `finished`).
template <class Result, class Work, class Finished>
DialogTask MakeTask(Work work, Finished finished) {
  auto slot = std::make_shared<std::optional<Result>>();
  DialogTask task;
  task.work = [slot, work = std::move(work)](TaskControl& control) { slot->emplace(work(control)); };
  task.finished = [slot, finished = std::move(finished)] { finished(std::move(**slot)); };
  return task;
}

// Test hook: when set, runs on the worker thread of every task started from
// then on: `enter` before the work (a test holds the worker there, to act
// while the task runs), `leave` once its result is on the way to the
// window's thread. Returns the previous hook; an empty one removes it.
struct TaskWorkerHook {
  std::function<void(const TaskControl&)> enter;
  std::function<void()> leave;
};
TaskWorkerHook SetTaskWorkerHook(TaskWorkerHook hook);
