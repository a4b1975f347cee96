#pragma once

// Where the minimised dialog draws its icon along one axis so that it sits
// centred: (client extent - icon extent + 1) / 2 in signed arithmetic with
// the division truncating toward zero, so an area narrower than the icon
// gives a negative origin (3 narrower: -1; 4 wider: 2).
constexpr int MinimizedIconOrigin(int clientExtent, int iconExtent) {
  return (clientExtent - iconExtent + 1) / 2;
}
