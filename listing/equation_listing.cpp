#include "listing/equation_listing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "core/polar_text.h"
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
void ComposeEquation(const EquationStore& store, int n, int row, NumberForm form, std::string& line) {
  const bool polar = form == NumberForm::Polar;
  const auto& rowRe = store.enteredRe[static_cast<std::size_t>(row)];
  const auto& rowIm = store.enteredIm[static_cast<std::size_t>(row)];
  for (int k = 0; k < n; ++k) {
    const double re = rowRe[static_cast<std::size_t>(k)];
    const double im = rowIm[static_cast<std::size_t>(k)];
    if (re == 0.0 && im == 0.0) continue;  // -0.0 counts as zero
    if (polar) {
      if (line.empty()) {
        AppendPolarFirstTerm(line, re, im);
      } else {
        AppendPolarLaterTerm(line, re, im);
      }
      AppendName(line, k + 1);
    } else if (line.empty()) {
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
  if (!polar) {
    AppendConstant(line, re, im);
  } else if (re == 0.0 && im == 0.0) {
    line += " 0";
  } else {
    AppendPolarConstant(line, re, im);
  }
}

constexpr std::string_view kNoData = " [ No Data ]";
// "<" + up to three digits + "> "
constexpr std::size_t kHeadLength = 6;
constexpr std::string_view kLineEnd = "\r\n";

bool Listable(int n) { return n >= 1 && n <= kMaxListedN; }

// The composed line of one equation: its head, then its terms or the no-data
// mark, without the line end. Empties the accumulator.
void AppendListedLine(std::string& out, int row, std::string& line) {
  out += '<';
  AppendInteger(out, row + 1);
  out += "> ";
  if (line.empty()) {
    out += kNoData;
  } else {
    out += line;
    line.clear();  // every line is empty between listings
  }
}

}  // namespace

std::string ComposeEquationLine(EquationStore& store, int n, int e, NumberForm form) {
  if (!Listable(n) || e < 1 || e > n) return {};
  const int row = e - 1;
  std::string& line = store.equationLines[static_cast<std::size_t>(row)];
  ComposeEquation(store, n, row, form, line);
  std::string text;
  text.reserve(kHeadLength + std::max(line.size(), kNoData.size()));
  AppendListedLine(text, row, line);
  return text;
}

std::string ComposeEquationListing(EquationStore& store, int n, NumberForm form) {
  // n above the store's capacity lists nothing, like n <= 0: nothing outside
  // the store is ever read or written.
  if (!Listable(n)) return {};

  std::size_t total = 0;
  for (int row = 0; row < n; ++row) {
    std::string& line = store.equationLines[static_cast<std::size_t>(row)];
    ComposeEquation(store, n, row, form, line);
    total += kHeadLength + std::max(line.size(), kNoData.size()) + kLineEnd.size();
  }

  std::string text;
  text.reserve(total);
  for (int row = 0; row < n; ++row) {
    AppendListedLine(text, row, store.equationLines[static_cast<std::size_t>(row)]);
    text += kLineEnd;
  }
  return text;
}
