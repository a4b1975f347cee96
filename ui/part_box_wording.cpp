#include "ui/part_box_wording.h"

namespace {

// The rectangular names are the layout's own.
constexpr PartBoxWording kRectangular{"＋", "ｉ", "係数の実部", "係数の虚部", "実部", "虚部"};
constexpr PartBoxWording kPolar{"∠", "°", "係数の大きさ", "係数の角度", "大きさ", "角度"};

}  // namespace

const PartBoxWording& PartBoxWordingFor(NumberForm form) {
  return form == NumberForm::Polar ? kPolar : kRectangular;
}
