// Writes one image of the program icon as a PNG file, for the desktop icon
// theme: icon_png <16|32> <output.png>. Standard library only: the pixels go
// into uncompressed deflate blocks, which every PNG reader accepts.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ui/resources/icon_128.h"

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

bool WritePng(const char* const* xpm, const char* path) {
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
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    const char* row = xpm[1 + colours + y];
    for (int x = 0; x < width; ++x) {
      const auto& c = palette.at(row[x]);
      raw.insert(raw.end(), c.begin(), c.end());
    }
  }
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  PutBig32(ihdr, std::uint32_t(width));
  PutBig32(ihdr, std::uint32_t(height));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", ZlibStored(raw));
  PutChunk(png, "IEND", {});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "16") != 0 && std::strcmp(argv[1], "32") != 0)) {
    std::fprintf(stderr, "usage: icon_png <16|32> <output.png>\n");
    return 2;
  }
  const char* const* image = std::strcmp(argv[1], "32") == 0 ? kIcon128Large : kIcon128Small;
  if (!WritePng(image, argv[2])) {
    std::fprintf(stderr, "icon_png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
