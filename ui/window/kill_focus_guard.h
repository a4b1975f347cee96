#pragma once

// Keeps kill-focus notifications from being delivered while a data exchange
// shows its message and moves the focus to the failing box. Without it the
// box that loses the focus to the message (or to the failing box) would run
// its own exchange, which could fail again and show a second message, and
// so on without end. Pure logic, one per dialog.

class KillFocusGuard {
 public:
  // Held while notifications are to be dropped; scopes may nest.
  class Scope {
   public:
    explicit Scope(KillFocusGuard& guard) : guard_(guard) { ++guard_.depth_; }
    ~Scope() { --guard_.depth_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    KillFocusGuard& guard_;
  };

  bool Suppressed() const { return depth_ > 0; }

  // Called for every kill-focus notification that the toolkit reports:
  // true when it is to be delivered to the dialog's handler. Counts the ones
  // that were dropped, for tests and diagnostics.
  bool Admit() {
    if (depth_ > 0) {
      ++dropped_;
      return false;
    }
    return true;
  }
  int Dropped() const { return dropped_; }

 private:
  int depth_ = 0;
  int dropped_ = 0;
};
