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

// The names that one font family goes by: a family can carry its name in
// several languages ("IPAPGothic", "IPA Pゴシック"), and the toolkit lists it
// under the one for the program's locale.
using FamilyAliases = std::vector<std::vector<std::string>>;

// The family to use for a layout that asks for `requested`: that one when
// installed, else IPAPGothic, else the first Japanese family, else "" (the
// toolkit's default). A family counts as installed under any of its names;
// the name returned is the one in `installed`.
std::string ChooseDialogFontFamily(const std::string& requested,
                                   const std::vector<std::string>& installed,
                                   const std::vector<std::string>& japanese,
                                   const FamilyAliases& aliases = {});

// True when `a` and `b` name the same family, by any of its names.
bool SameFontFamily(const std::string& a, const std::string& b, const FamilyAliases& aliases);

// The family chosen as above from the fonts installed on this system.
std::string DialogFontFamily(const std::string& requestedFamily);

// The base units of the dialog font of a layout (family chosen as above,
// at `pointSize`), measured on this display.
DialogBaseUnits MeasureDialogBaseUnits(const std::string& requestedFamily, int pointSize);
