#pragma once

// Dialog units: layouts are measured in quarters of the dialog font's
// average character width and eighths of its height. The base units are
// the average width of the 52 Latin letters and the font's height, both in
// pixels; pixels = units * base / 4 (horizontally) or / 8 (vertically),
// rounded to nearest.

#include <string>
#include <vector>

struct DialogBaseUnits {
  int cx;  // average character width in pixels
  int cy;  // character height in pixels
};

// From the width in pixels of "A..Za..z" drawn in the font and its height:
// the average is rounded to nearest.
DialogBaseUnits ComputeDialogBaseUnits(int widthOf52Letters, int fontHeight);

int DialogUnitsToPixelsX(int units, DialogBaseUnits base);
int DialogUnitsToPixelsY(int units, DialogBaseUnits base);

// The family to use for a layout that asks for `requested`: that one when
// installed, else IPAPGothic, else the first Japanese family, else "" (the
// toolkit's default).
std::string ChooseDialogFontFamily(const std::string& requested,
                                   const std::vector<std::string>& installed,
                                   const std::vector<std::string>& japanese);

// The family chosen as above from the fonts installed on this system.
std::string DialogFontFamily(const std::string& requestedFamily);

// The base units of the dialog font of a layout (family chosen as above,
// at `pointSize`), measured on this display.
DialogBaseUnits MeasureDialogBaseUnits(const std::string& requestedFamily, int pointSize);
