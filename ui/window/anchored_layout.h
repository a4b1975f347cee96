#pragma once

// Where a control stands in a window that has grown past its layout's size,
// by the control's anchor (dialog_template.h). Pixels throughout.

#include "ui/window/dialog_template.h"

struct PixelRect {
  int x, y, width, height;
  bool operator==(const PixelRect&) const = default;
};

// `base` is the control's place at the layout's size; extraWidth and
// extraHeight are how much larger the window's client area is (negative
// when smaller). A control never gets a negative width or height.
PixelRect AnchoredRect(const PixelRect& base, const ControlAnchor& anchor, int extraWidth,
                       int extraHeight);
