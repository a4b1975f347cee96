#pragma once

// How long an exact reduction may work, and whom it tells that it is still
// working. The reduction polls Expired() between steps of bounded size.

#include <chrono>
#include <functional>

inline constexpr std::chrono::milliseconds kExactSolveBudget{5000};

class WorkBudget {
 public:
  using Clock = std::chrono::steady_clock;

  explicit WorkBudget(Clock::duration limit, std::function<void()> progress = {})
      : deadline_(Clock::now() + limit), progress_(std::move(progress)) {}

  // Reports progress and says whether the time is up.
  bool Expired() const {
    if (progress_) progress_();
    return Clock::now() >= deadline_;
  }

 private:
  Clock::time_point deadline_;
  std::function<void()> progress_;
};
