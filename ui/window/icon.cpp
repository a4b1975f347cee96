/*
 * Decodes XPM arrays into QImages and keeps finished icons in a map by resource number. An Icon
 * holds a shared pointer to a const image pair, so copies going into or out of the map share the
 * pixels.
 */
#include "ui/window/icon.h"

#include <cstdio>
#include <map>

#include "ui/window/dialog_widget.h"

namespace {

std::map<int, Icon>& Registry() {
  static std::map<int, Icon> icons;
  return icons;
}

QImage Decode(const char* const* xpm) {
  if (xpm == nullptr || xpm[0] == nullptr) return {};
  // The header must be "width height colours chars-per-pixel"; anything
  // else is not a text image, and the toolkit would only complain about it.
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 ||
      width <= 0 || height <= 0 || colours <= 0 || perPixel <= 0)
    return {};
  return QImage(xpm);
}

}  // namespace

int Icon::LargeSize() const { return images_ ? images_->large.width() : 0; }
int Icon::SmallSize() const { return images_ ? images_->small.width() : 0; }

Icon LoadIconFromTextImages(const char* const* large, const char* const* small) {
  auto images = std::make_shared<IconImages>();
  images->large = Decode(large);
  images->small = Decode(small);
  Icon icon;
  // One decoded image is enough: the other stays null and reports size 0. With neither, the icon
  // keeps no pair at all, so IsNull() is true.
  if (images->large.isNull() && images->small.isNull()) return icon;
  icon.images_ = std::move(images);
  return icon;
}

// Registering a number again replaces its icon; copies handed out earlier keep their old images.
void RegisterIcon(int resource, const Icon& icon) { Registry()[resource] = icon; }

Icon LoadIcon(int resource) {
  const auto it = Registry().find(resource);
  return it != Registry().end() ? it->second : Icon();
}
