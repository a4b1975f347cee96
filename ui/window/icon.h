#pragma once

// Icons built from small text images, and a registry by resource number so
// that a dialog layout's icon control (ControlTemplate::iconResource) and
// the program find them.
//
// A text image is an XPM array: a "width height colours 1" header, one line
// per colour ("<char> c #rrggbb"), then one string per row, one character
// per pixel.

#include <memory>

class IconImages;

class Icon {
 public:
  Icon() = default;
  bool IsNull() const { return images_ == nullptr; }

  // Size of the large and the small image, in pixels (0 for a null icon).
  int LargeSize() const;
  int SmallSize() const;

  const IconImages* Images() const { return images_.get(); }  // for the layer

 private:
  friend Icon LoadIconFromTextImages(const char* const* large, const char* const* small);
  std::shared_ptr<const IconImages> images_;
};

// An icon with a large and a small image; either may be null. A text image
// that does not decode gives a null icon.
Icon LoadIconFromTextImages(const char* const* large, const char* const* small);

void RegisterIcon(int resource, const Icon& icon);
// The icon registered under `resource`, or a null icon.
Icon LoadIcon(int resource);
