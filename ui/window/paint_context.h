#pragma once

// Drawing on a dialog during its OnPaint.

class Icon;
class QPainter;
class QWidget;

class PaintContext {
 public:
  PaintContext(QWidget& widget, QPainter& painter) : widget_(widget), painter_(painter) {}

  // Fills the client area with the window's background, as behind an icon.
  void EraseIconBackground();
  // Draws the icon's large image with its top-left corner at (x, y), pixels
  // from the client area's top-left corner (negative values clip).
  void DrawIcon(int x, int y, const Icon& icon);

 private:
  QWidget& widget_;
  QPainter& painter_;
};
