#pragma once

// An opaque identity of one window (a dialog or one of its controls), for
// comparing "the window with the focus" with a control's own handle.

class QWidget;

class WindowHandle {
 public:
  WindowHandle() = default;
  explicit WindowHandle(QWidget* widget) : widget_(widget) {}

  bool IsNull() const { return widget_ == nullptr; }
  QWidget* Widget() const { return widget_; }  // for the layer and for tests

  friend bool operator==(WindowHandle a, WindowHandle b) { return a.widget_ == b.widget_; }

 private:
  QWidget* widget_ = nullptr;
};
