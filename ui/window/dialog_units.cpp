/*
 * Settles which installed font a layout is measured in, then derives the base units that turn its
 * dialog units into pixels. MeasureDialogBaseUnits gets the family from DialogFontFamily, measures
 * the 52 letters in it and reduces them to an average width and a height, which the two conversion
 * functions then scale by. Name groups from fontconfig, where it is compiled in, let a family
 * match under another of its names. Alias groups, chosen families and measurements are each cached
 * in a static map without a lock, so calls belong on one thread, and a font installed later goes
 * unnoticed for a name already looked up.
 */
#include "ui/window/dialog_units.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#ifdef QRV_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <map>
#include <utility>

namespace {

// units * base / divisor, rounded to nearest, halves away from zero.
int Scale(int units, int base, int divisor) {
  // The product is widened before multiplying so that it cannot overflow int. Division truncates
  // towards zero, so negatives are negated, rounded and negated back: 350 / 4 gives 352 / 4 = 88,
  // and -350 gives -88.
  const long long product = static_cast<long long>(units) * base;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor
                                       : -((-product + half) / divisor));
}

const char* const kFallbackFamily = "IPAPGothic";

// The names of `name` in `installed` order: itself, then its aliases.
std::vector<std::string> NamesOf(const std::string& name, const FamilyAliases& aliases) {
  // The name itself comes first, so a caller taking the first match prefers the exact spelling.
  // Only groups containing that name are merged; aliases of aliases are not followed.
  std::vector<std::string> names{name};
  for (const std::vector<std::string>& group : aliases) {
    if (std::find(group.begin(), group.end(), name) == group.end()) continue;
    for (const std::string& alias : group)
      if (std::find(names.begin(), names.end(), alias) == names.end()) names.push_back(alias);
  }
  return names;
}

// Every name of the families that fontconfig finds under `name`.
std::vector<std::string> FontconfigNames(const std::string& name) {
  std::vector<std::string> names;
#ifdef QRV_HAVE_FONTCONFIG
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
  if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
    for (int f = 0; f < fonts->nfont; ++f) {
      FcChar8* family = nullptr;
      for (int i = 0; FcPatternGetString(fonts->fonts[f], FC_FAMILY, i, &family) == FcResultMatch;
           ++i) {
        // The string belongs to the font set, so it is copied before the set is destroyed below.
        names.emplace_back(reinterpret_cast<const char*>(family));
      }
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
#else
  (void)name;
#endif
  // Empty when nothing matched or fontconfig is not compiled in; names then match only by exact
  // spelling.
  return names;
}

// The aliases of the families a layout may end up with.
const FamilyAliases& InstalledAliases(const std::string& requested) {
  static std::map<std::string, FamilyAliases> known;
  auto it = known.find(requested);
  if (it == known.end()) {
    FamilyAliases aliases;
    for (const std::string& name : {requested, std::string(kFallbackFamily)}) {
      std::vector<std::string> names = FontconfigNames(name);
      if (!names.empty()) aliases.push_back(std::move(names));
    }
    it = known.emplace(requested, std::move(aliases)).first;
  }
  // The reference stays valid across later calls, because inserting into a std::map does not move
  // its elements.
  return it->second;
}

}  // namespace

DialogBaseUnits ComputeDialogBaseUnits(int widthOf52Letters, int fontHeight) {
  // Dividing by 26 gives twice the average, so adding 1 and halving rounds it: 390 / 26 = 15, then
  // 16 / 2 = 8 for an average of 7.5.
  return {(widthOf52Letters / 26 + 1) / 2, fontHeight};
}

// Each value is rounded on its own, so sums may differ by a pixel: with cx 7, 3 units make 5
// pixels but 6 units make 11.
int DialogUnitsToPixelsX(int units, DialogBaseUnits base) { return Scale(units, base.cx, 4); }
int DialogUnitsToPixelsY(int units, DialogBaseUnits base) { return Scale(units, base.cy, 8); }

std::string ChooseDialogFontFamily(const std::string& requested,
                                   const std::vector<std::string>& installed,
                                   const std::vector<std::string>& japanese,
                                   const FamilyAliases& aliases) {
  // The name under which `name` is installed, or "".
  const auto installedName = [&](const std::string& name) -> std::string {
    for (const std::string& alias : NamesOf(name, aliases))
      if (std::find(installed.begin(), installed.end(), alias) != installed.end()) return alias;
    return {};
  };
  if (!requested.empty()) {
    if (std::string name = installedName(requested); !name.empty()) return name;
  }
  if (std::string name = installedName(kFallbackFamily); !name.empty()) return name;
  if (!japanese.empty()) return japanese.front();
  return {};
}

bool SameFontFamily(const std::string& a, const std::string& b, const FamilyAliases& aliases) {
  const std::vector<std::string> names = NamesOf(a, aliases);
  return std::find(names.begin(), names.end(), b) != names.end();
}

std::string DialogFontFamily(const std::string& requestedFamily) {
  static std::map<std::string, std::string> chosen;
  const auto it = chosen.find(requestedFamily);
  if (it != chosen.end()) return it->second;
  std::vector<std::string> installed;
  // toStdString yields UTF-8, the encoding fontconfig uses, so names from both sources compare
  // byte for byte.
  for (const QString& family : QFontDatabase::families()) installed.push_back(family.toStdString());
  std::vector<std::string> japanese;
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese))
    japanese.push_back(family.toStdString());
  std::string family =
      ChooseDialogFontFamily(requestedFamily, installed, japanese, InstalledAliases(requestedFamily));
  chosen.emplace(requestedFamily, family);
  return family;
}

DialogBaseUnits MeasureDialogBaseUnits(const std::string& requestedFamily, int pointSize) {
  static std::map<std::pair<std::string, int>, DialogBaseUnits> measured;
  const auto key = std::make_pair(requestedFamily, pointSize);
  const auto it = measured.find(key);
  if (it != measured.end()) return it->second;
  const std::string family = DialogFontFamily(requestedFamily);
  const QFont font(QString::fromStdString(family), pointSize);
  const QFontMetrics metrics(font);
  int height = metrics.height();
  const FamilyAliases& aliases = InstalledAliases(requestedFamily);
  // Only a substituted fallback has its height replaced; a layout that asks for that family
  // itself, under any of its names, keeps the measured height.
  if (SameFontFamily(family, kFallbackFamily, aliases) &&
      !SameFontFamily(family, requestedFamily, aliases)) {
    // IPAPGothic has the glyph widths of the Gothic that layouts ask for,
    // but counts a line gap into its descent (about 1.08 em in all). The
    // asked face is exactly one em high, so that is the height used here,
    // and the layouts come out at the size they were drawn for.
    height = QFontInfo(font).pixelSize();
  }
  const DialogBaseUnits base = ComputeDialogBaseUnits(
      metrics.horizontalAdvance(
          QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
      height);
  measured.emplace(key, base);
  return base;
}
