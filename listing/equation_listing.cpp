#include "listing/equation_listing.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "core/text_append.h"

namespace {

// The highest n the store can list: equation n's constant sits in column n,
// and the store has columns 0..109 and 110 equation lines.
constexpr int kMaxListedN = kStoreSize - 1;
static_assert(kMaxListedN < kEquationLineCount);

// "x[k]", the name of unknown k.
void AppendName(std::string& out, int k) {
  out += "x[";
  AppendInteger(out, k);
  out += ']';
}

// "re" followed by "im" with its own sign, "+" before a positive (or NaN)
// imaginary part, and the unit "i".
void AppendBothParts(std::string& out, double re, double im) {
  AppendNumber(out, re);
  if (!(im < 0.0)) out += '+';
  AppendNumber(out, im);
  out += 'i';
}

// The first term written in an equation: a blank, and no sign of its own for
// a positive coefficient.
void AppendFirstTerm(std::string& out, double re, double im, int k) {
  if (im == 0.0) {
    if (re == 1.0) {
      out += ' ';
    } else if (re == -1.0) {
      out += " -";
    } else {
      out += ' ';
      AppendNumber(out, re);
    }
  } else if (re == 0.0) {
    AppendSpacedImaginary(out, im);
  } else {
    out += " (";
    AppendBothParts(out, re, im);
    out += ')';
  }
  AppendName(out, k);
}

// A later term: no blank; "+" before a positive real or imaginary
// coefficient and before every coefficient with both parts non-zero, whose
// parentheses open with "+(" even when the real part is negative.
void AppendLaterTerm(std::string& out, double re, double im, int k) {
  if (im == 0.0) {
    if (re == 1.0) {
      out += '+';
    } else if (re == -1.0) {
      out += '-';
    } else {
      if (re > 0.0) out += '+';
      AppendNumber(out, re);
    }
  } else if (re == 0.0 && !std::isnan(im)) {
    if (im == 1.0) {
      out += "+i";
    } else if (im == -1.0) {
      out += "-i";
    } else {
      if (im > 0.0) out += '+';
      AppendNumber(out, im);
      out += 'i';
    }
  } else {
    // Both parts non-zero, or a NaN imaginary part beside a zero real part,
    // which no signed short form fits.
    out += "+(";
    AppendBothParts(out, re, im);
    out += ')';
  }
  AppendName(out, k);
}

// The right-hand constant, never in parentheses. A real constant is its
// number text, 1 and -1 included.
void AppendConstant(std::string& out, double re, double im) {
  if (im == 0.0) {
    out += ' ';
    AppendNumber(out, re);
  } else if (re == 0.0) {
    AppendSpacedImaginary(out, im);
  } else {
    out += ' ';
    AppendBothParts(out, re, im);
  }
}

// Composes equation e (0-based row) into line, which is empty on entry and
// stays empty when the equation holds only zeros. Whether the line is still
// empty tells whether a term has been written yet.
void ComposeEquation(const EquationStore& store, int n, int row, std::string& line) {
  const auto& rowRe = store.enteredRe[static_cast<std::size_t>(row)];
  const auto& rowIm = store.enteredIm[static_cast<std::size_t>(row)];
  for (int k = 0; k < n; ++k) {
    const double re = rowRe[static_cast<std::size_t>(k)];
    const double im = rowIm[static_cast<std::size_t>(k)];
    if (re == 0.0 && im == 0.0) continue;  // -0.0 counts as zero
    if (line.empty()) {
      AppendFirstTerm(line, re, im, k + 1);
    } else {
      AppendLaterTerm(line, re, im, k + 1);
    }
  }

  const double re = rowRe[static_cast<std::size_t>(n)];
  const double im = rowIm[static_cast<std::size_t>(n)];
  if (line.empty()) {
    if (re == 0.0 && im == 0.0) return;  // listed as no data
    line += " 0";
  }
  line += " =";
  AppendConstant(line, re, im);
}

constexpr std::string_view kNoData = " [ No Data ]\r\n";
// "<" + up to three digits + "> "
constexpr std::size_t kHeadLength = 6;

}  // namespace

std::string ComposeEquationListing(EquationStore& store, int n) {
  // n above the store's capacity lists nothing, like n <= 0: nothing outside
  // the store is ever read or written.
  if (n <= 0 || n > kMaxListedN) return {};

  std::size_t total = 0;
  for (int row = 0; row < n; ++row) {
    std::string& line = store.equationLines[static_cast<std::size_t>(row)];
    ComposeEquation(store, n, row, line);
    total += kHeadLength + (line.empty() ? kNoData.size() : line.size() + 2);
  }

  std::string text;
  text.reserve(total);
  for (int row = 0; row < n; ++row) {
    std::string& line = store.equationLines[static_cast<std::size_t>(row)];
    text += '<';
    AppendInteger(text, row + 1);
    text += "> ";
    if (line.empty()) {
      text += kNoData;
    } else {
      text += line;
      text += "\r\n";
      line.clear();  // every line is empty between listings
    }
  }
  return text;
}
