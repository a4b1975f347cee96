#pragma once

// A long piece of work inside one command. Once it has run for `delay`, the
// cursor turns busy; from then on each Tick() lets the windows repaint and
// drops keyboard, mouse and drag-and-drop input, so the program neither
// freezes nor acts on what is typed meanwhile. The cursor comes back when
// the scope ends.

#include <chrono>
#include <memory>

class BusyScope {
 public:
  explicit BusyScope(std::chrono::milliseconds delay = std::chrono::milliseconds(200));
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

  // Called often by the work; cheap while nothing is due.
  void Tick();

  bool Busy() const { return blocker_ != nullptr; }

 private:
  class InputBlocker;
  using Clock = std::chrono::steady_clock;
  Clock::time_point start_;
  Clock::time_point lastEvents_;
  std::chrono::milliseconds delay_;
  std::unique_ptr<InputBlocker> blocker_;
};
