/*
 * Shifts each edge by its own share of the extra size, so unequal shares on opposite edges resize
 * the control.
 */
#include "ui/window/anchored_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Floor, unlike a bare cast, rounds negatives down too: half of -3 gives -2, not -1.
int Share(double share, int extra) { return static_cast<int>(std::floor(share * extra)); }

}  // namespace

PixelRect AnchoredRect(const PixelRect& base, const ControlAnchor& anchor, int extraWidth,
                       int extraHeight) {
  const int dx = extraWidth;
  const int dy = extraHeight;
  const int left = base.x + Share(anchor.left, dx);
  const int right = base.x + base.width + Share(anchor.right, dx);
  const int top = base.y + Share(anchor.top, dy);
  const int bottom = base.y + base.height + Share(anchor.bottom, dy);
  // When shrinking makes opposite edges cross, left and top stand.
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}
