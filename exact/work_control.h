#pragma once

// Whoever runs an exact reduction may stop it and follow it. The reduction
// asks Cancelled() between steps of bounded size, and reports each lifting
// step as `done` of the `needed` steps its bound allows; it knows nothing of
// who asks or listens (a thread, a clock, a test).

#include <functional>

class WorkControl {
 public:
  using CancelTest = std::function<bool()>;
  using ProgressReport = std::function<void(long done, long needed)>;

  WorkControl() = default;
  explicit WorkControl(CancelTest cancelled, ProgressReport progress = {})
      : cancelled_(std::move(cancelled)), progress_(std::move(progress)) {}

  bool Cancelled() const { return cancelled_ && cancelled_(); }
  void Progress(long done, long needed) const {
    if (progress_) progress_(done, needed);
  }

 private:
  CancelTest cancelled_;
  ProgressReport progress_;
};
