#include "ui/tools/icon_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

using Colour = std::array<std::uint8_t, 3>;

constexpr Colour kOutline{0x00, 0x00, 0x00};
constexpr Colour kRim{0x00, 0x00, 0xff};
constexpr Colour kField{0x00, 0x00, 0x80};
constexpr Colour kBracket{0xff, 0xff, 0xff};
constexpr Colour kSymbol{0xff, 0xff, 0x00};

struct Point {
  double x, y;
};

// A rectangle with rounded corners (radius 0: square ones) or a convex
// polygon, on the 32-unit grid. Rectangles are laid on whole pixels at each
// size, so that the bracket and the bars stay sharp; the slanted strokes of
// the "x" are smoothed instead.
struct Shape {
  Colour colour;
  bool polygon;
  double x0, y0, x1, y1, radius;  // rectangle
  std::vector<Point> corners;     // polygon, in order around it
};

Shape Box(Colour colour, double x0, double y0, double x1, double y1, double radius = 0) {
  return {colour, false, x0, y0, x1, y1, radius, {}};
}

// A straight stroke of the given width from a to b, with square-cut ends.
Shape Stroke(Colour colour, Point a, Point b, double width) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
  return {colour, true, 0, 0, 0, 0, 0,
          {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}};
}

// Back to front.
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      Box(kOutline, 1, 1, 31, 31, 3.5),
      Box(kRim, 2, 2, 30, 30, 2.5),
      Box(kField, 3, 3, 29, 29, 1.5),
      // The bracket: a bar and two serifs on each side.
      Box(kBracket, 5, 5, 7, 27),
      Box(kBracket, 5, 5, 10, 7),
      Box(kBracket, 5, 25, 10, 27),
      Box(kBracket, 25, 5, 27, 27),
      Box(kBracket, 22, 5, 27, 7),
      Box(kBracket, 22, 25, 27, 27),
      // "x ="
      Stroke(kSymbol, {9.5, 11}, {16.5, 21}, 2.2),
      Stroke(kSymbol, {16.5, 11}, {9.5, 21}, 2.2),
      Box(kSymbol, 18.5, 13, 23.5, 15),
      Box(kSymbol, 18.5, 17, 23.5, 19),
  };
  return shapes;
}

bool Covers(const Shape& s, double scale, double x, double y) {
  if (s.polygon) {
    // Inside a convex polygon: on the same side of every edge.
    const std::size_t n = s.corners.size();
    bool left = false, right = false;
    for (std::size_t i = 0; i < n; ++i) {
      const Point a{s.corners[i].x * scale, s.corners[i].y * scale};
      const Point b{s.corners[(i + 1) % n].x * scale, s.corners[(i + 1) % n].y * scale};
      const double side = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
      left = left || side < 0;
      right = right || side > 0;
    }
    return !(left && right);
  }
  const double x0 = std::round(s.x0 * scale), y0 = std::round(s.y0 * scale);
  const double x1 = std::round(s.x1 * scale), y1 = std::round(s.y1 * scale);
  if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
  const double r = s.radius * scale;
  const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

}  // namespace

std::vector<std::uint8_t> DrawIconPicture(int size) {
  constexpr int kSamples = 8;  // per pixel and axis
  const double scale = size / 32.0;
  std::vector<std::uint8_t> pixels;
  pixels.reserve(std::size_t(size) * std::size_t(size) * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      std::array<double, 3> sum{};  // premultiplied
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = px + (sx + 0.5) / kSamples, y = py + (sy + 0.5) / kSamples;
          const Shape* top = nullptr;
          for (const Shape& s : Shapes())
            if (Covers(s, scale, x, y)) top = &s;
          if (top == nullptr) continue;
          ++covered;
          for (int c = 0; c < 3; ++c) sum[std::size_t(c)] += top->colour[std::size_t(c)];
        }
      }
      for (int c = 0; c < 3; ++c)
        pixels.push_back(covered ? std::uint8_t(std::lround(sum[std::size_t(c)] / covered)) : 0);
      pixels.push_back(std::uint8_t(std::lround(255.0 * covered / (kSamples * kSamples))));
    }
  }
  return pixels;
}

std::string IconPictureSvg() {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
      "viewBox=\"0 0 32 32\">\n";
  char buffer[160];
  for (const Shape& s : Shapes()) {
    char fill[8];
    std::snprintf(fill, sizeof fill, "#%02x%02x%02x", s.colour[0], s.colour[1], s.colour[2]);
    if (s.polygon) {
      svg += "  <polygon points=\"";
      for (std::size_t i = 0; i < s.corners.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%s%.3g,%.3g", i ? " " : "", s.corners[i].x,
                      s.corners[i].y);
        svg += buffer;
      }
      svg += std::string("\" fill=\"") + fill + "\"/>\n";
    } else {
      std::snprintf(buffer, sizeof buffer,
                    "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n",
                    s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0, s.radius, fill);
      svg += buffer;
    }
  }
  return svg + "</svg>\n";
}
