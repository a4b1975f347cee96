// Writes one image of the program icon for the desktop icon theme:
// icon_png <16|32|48|64|128|256> <output.png>, or icon_png scalable
// <output.svg>. The 16 and 32 pixel images are the window icon's own; the
// larger ones are drawn for their size. Standard library only: the pixels go
// into uncompressed deflate blocks, which every PNG reader accepts.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ui/resources/icon_128.h"
#include "ui/tools/icon_picture.h"

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
  PutBig32(out, std::uint32_t(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBig32(out, Crc32(body.data(), body.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> ZlibStored(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> out{0x78, 0x01};
  std::size_t pos = 0;
  do {
    const std::size_t len = std::min<std::size_t>(raw.size() - pos, 65535);
    const bool last = pos + len == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(std::uint8_t(len));
    out.push_back(std::uint8_t(len >> 8));
    out.push_back(std::uint8_t(~len));
    out.push_back(std::uint8_t(~len >> 8));
    out.insert(out.end(), raw.begin() + long(pos), raw.begin() + long(pos + len));
    pos += len;
  } while (pos < raw.size());
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(out, (b << 16) | a);
  return out;
}

// Rows of RGB (3 bytes a pixel) or RGBA (4) pixels, top to bottom.
bool WritePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels,
              const char* path) {
  std::vector<std::uint8_t> raw;
  const std::size_t rowBytes = std::size_t(width) * std::size_t(channels);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    const auto row = pixels.begin() + long(rowBytes * std::size_t(y));
    raw.insert(raw.end(), row, row + long(rowBytes));
  }
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  PutBig32(ihdr, std::uint32_t(width));
  PutBig32(ihdr, std::uint32_t(height));
  const std::uint8_t colourType = channels == 4 ? 6 : 2;  // RGBA or RGB, 8 bits each
  ihdr.insert(ihdr.end(), {8, colourType, 0, 0, 0});
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", ZlibStored(raw));
  PutChunk(png, "IEND", {});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return bool(file);
}

bool WriteTextImage(const char* const* xpm, const char* path) {
  int width = 0, height = 0, colours = 0, perPixel = 0;
  std::istringstream header(xpm[0]);
  header >> width >> height >> colours >> perPixel;
  if (perPixel != 1) return false;
  std::map<char, std::array<std::uint8_t, 3>> palette;
  for (int i = 1; i <= colours; ++i) {
    const std::string line = xpm[i];
    const auto hash = line.find('#');
    if (hash == std::string::npos) return false;
    const unsigned long rgb = std::strtoul(line.c_str() + hash + 1, nullptr, 16);
    palette[line[0]] = {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)};
  }
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    const char* row = xpm[1 + colours + y];
    for (int x = 0; x < width; ++x) {
      const auto& c = palette.at(row[x]);
      pixels.insert(pixels.end(), c.begin(), c.end());
    }
  }
  return WritePng(width, height, 3, pixels, path);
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
    written = WriteTextImage(what == "32" ? kIcon128Large : kIcon128Small, argv[2]);
  } else if (what == "48" || what == "64" || what == "128" || what == "256") {
    written = WritePng(size, size, 4, DrawIconPicture(size), argv[2]);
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
