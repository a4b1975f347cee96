#pragma once

// The program icon as a picture for the desktop's icon theme, drawn from a
// few shapes on a 32-unit grid: the window icon's motif (a matrix bracket
// around "x =", yellow and white on dark blue) for the sizes of 48 pixels
// and up, and as a scalable (SVG) image. Standard library only.

#include <cstdint>
#include <string>
#include <vector>

// size x size pixels, each four bytes: red, green, blue, alpha (straight,
// not premultiplied), rows top to bottom.
std::vector<std::uint8_t> DrawIconPicture(int size);

// The same picture as an SVG document.
std::string IconPictureSvg();
