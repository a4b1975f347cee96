#include "ui/window/dialog_units.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// units * base / divisor, rounded to nearest, halves away from zero.
int Scale(int units, int base, int divisor) {
  const long long product = static_cast<long long>(units) * base;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor
                                       : -((-product + half) / divisor));
}

const char* const kFallbackFamily = "IPAPGothic";

}  // namespace

DialogBaseUnits ComputeDialogBaseUnits(int widthOf52Letters, int fontHeight) {
  return {(widthOf52Letters / 26 + 1) / 2, fontHeight};
}

int DialogUnitsToPixelsX(int units, DialogBaseUnits base) { return Scale(units, base.cx, 4); }
int DialogUnitsToPixelsY(int units, DialogBaseUnits base) { return Scale(units, base.cy, 8); }

std::string ChooseDialogFontFamily(const std::string& requested,
                                   const std::vector<std::string>& installed,
                                   const std::vector<std::string>& japanese) {
  const auto has = [&](const std::string& name) {
    return std::find(installed.begin(), installed.end(), name) != installed.end();
  };
  if (!requested.empty() && has(requested)) return requested;
  if (has(kFallbackFamily)) return kFallbackFamily;
  if (!japanese.empty()) return japanese.front();
  return {};
}

std::string DialogFontFamily(const std::string& requestedFamily) {
  static std::map<std::string, std::string> chosen;
  const auto it = chosen.find(requestedFamily);
  if (it != chosen.end()) return it->second;
  std::vector<std::string> installed;
  for (const QString& family : QFontDatabase::families()) installed.push_back(family.toStdString());
  std::vector<std::string> japanese;
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese))
    japanese.push_back(family.toStdString());
  std::string family = ChooseDialogFontFamily(requestedFamily, installed, japanese);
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
  if (family == kFallbackFamily && family != requestedFamily) {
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
