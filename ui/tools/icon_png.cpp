// Writes one image of the program icon for the desktop icon theme:
// icon_png <16|32|48|64|128|256> <output.png>, or icon_png scalable
// <output.svg>. The 16 and 32 pixel images are the window icon's own, with
// transparency where its frame was; the larger ones are drawn for their
// size. Qt's image writer compresses them.

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ui/resources/icon_128.h"
#include "ui/tools/icon_picture.h"

namespace {

bool WritePng(const QImage& image, const char* path) {
  return image.save(QString::fromLocal8Bit(path), "PNG");
}

// The window icon's text image, its black frame made transparent: on a
// panel of any colour the icon shows no box around it.
bool WriteWindowIcon(const char* const* xpm, const char* path) {
  QImage image = QImage(xpm).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFFu) == 0) image.setPixel(x, y, 0);
    }
  }
  return !image.isNull() && WritePng(image, path);
}

bool WritePicture(int size, const char* path) {
  const std::vector<std::uint8_t> pixels = DrawIconPicture(size);
  const QImage image(pixels.data(), size, size, size * 4, QImage::Format_RGBA8888);
  return WritePng(image, path);
}

bool WriteText(const std::string& text, const char* path) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc == 3 ? argv[1] : "";
  const int size = std::atoi(what.c_str());
  bool written = false;
  if (what == "16" || what == "32") {
    written = WriteWindowIcon(what == "32" ? kIcon128Large : kIcon128Small, argv[2]);
  } else if (what == "48" || what == "64" || what == "128" || what == "256") {
    written = WritePicture(size, argv[2]);
  } else if (what == "scalable") {
    written = WriteText(IconPictureSvg(), argv[2]);
  } else {
    std::fprintf(stderr, "usage: icon_png <16|32|48|64|128|256|scalable> <output>\n");
    return 2;
  }
  if (!written) {
    std::fprintf(stderr, "icon_png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
