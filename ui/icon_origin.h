#pragma once

// Where an icon of iconWidth x iconHeight is drawn so that it sits centred
// in a client area of clientWidth x clientHeight, as the minimised window
// paints it. Signed arithmetic, halves rounded up and divisions truncating
// toward zero, so an area narrower than the icon gives a negative origin.
struct IconOrigin {
  int x;
  int y;
};

constexpr IconOrigin CentredIconOrigin(int clientWidth, int clientHeight, int iconWidth,
                                       int iconHeight) {
  return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}
