#include <algorithm>

#include "core/polar_text.h"
#include "exchange/cell_reading.h"
#include "exchange/text_rows.h"

namespace {

// How many more parentheses a token opens than it closes.
long OpenedParentheses(std::string_view token) {
  long depth = 0;
  for (const char c : token) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
  }
  return depth;
}

char GridSeparator(const std::vector<TextLine>& lines) {
  for (const char separator : {'\t', ';', ','}) {
    for (const TextLine& line : lines) {
      if (line.text.find(separator) != std::string::npos) return separator;
    }
  }
  return ' ';
}

// A spreadsheet's meaning of an empty cell: zero. An empty column after the
// block (rows that end in a tab) is no column at all.
void ReadEmptyCellsAsZero(std::vector<TextRow>& rows) {
  std::size_t width = 0;
  for (const TextRow& row : rows) width = std::max(width, row.cells.size());
  const auto emptyColumn = [&rows](std::size_t column) {
    for (const TextRow& row : rows) {
      if (column < row.cells.size() && !row.cells[column].empty()) return false;
    }
    return true;
  };
  while (width > 0 && emptyColumn(width - 1)) --width;
  for (TextRow& row : rows) {
    if (row.cells.size() > width) row.cells.resize(width);
    for (std::string_view& cell : row.cells) {
      if (cell.empty()) cell = "0";
    }
  }
}

// A polar entry written with blanks, "10 ∠ 30 °": the pieces after the
// magnitude open with the angle sign or the degree sign, and the magnitude
// or the sign alone ends with the angle sign.
bool ContinuesPolar(std::string_view token) {
  return token.front() == '<' || token.starts_with(kAngleSign) || token.starts_with(kDegreeSign) ||
         token.starts_with(kKanaDegreeSign);
}
bool AwaitsAngle(std::string_view token) { return token.back() == '<' || token.ends_with(kAngleSign); }

}  // namespace

std::string LineName(int number) { return std::to_string(number) + " 行目"; }

bool EndsInJ(std::string_view token) { return token.back() == 'j' || token.back() == 'J'; }

void AppendBlankSeparated(std::string_view text, std::vector<std::string_view>& cells,
                          bool imaginaryCloses) {
  const std::size_t first = cells.size();
  bool join = false;
  bool realPart = false;  // the last entry may be the real part of a padded numpy entry
  long depth = 0;  // of the last entry, kept as it grows: no rescan per token
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsTextBlank(text[i])) ++i;
    if (i == text.size()) break;
    const std::size_t start = i;
    while (i < text.size() && !IsTextBlank(text[i])) ++i;
    const std::string_view token = text.substr(start, i - start);
    const bool loneSign = token.size() == 1 && IsSign(token[0]);
    const bool itsImaginaryPart = realPart && IsSign(token[0]) && EndsInJ(token);
    if (cells.size() > first && (join || loneSign || itsImaginaryPart || ContinuesPolar(token))) {
      // The entry runs on from where it began to the end of this token.
      std::string_view& cell = cells.back();
      cell = std::string_view(cell.data(), std::size_t(token.data() + token.size() - cell.data()));
      depth += OpenedParentheses(token);
    } else {
      cells.push_back(token);
      depth = OpenedParentheses(token);
    }
    // An entry that cannot end here: a trailing sign ("1 +", "1e-") or more
    // opening than closing parentheses.
    join = IsSign(token.back()) || depth > 0 || AwaitsAngle(token);
    realPart = imaginaryCloses && !join && !itsImaginaryPart && !EndsInJ(token);
  }
}

std::vector<TextRow> GridRows(const std::vector<TextLine>& lines) {
  const char separator = GridSeparator(lines);
  std::vector<TextRow> rows;
  rows.reserve(lines.size());
  for (const TextLine& line : lines) {
    TextRow row{line.number, {}};
    const std::string_view text = line.text;
    if (separator == ' ') {
      AppendBlankSeparated(text, row.cells);
    } else {
      std::size_t start = 0;
      while (true) {
        const std::size_t end = text.find(separator, start);
        row.cells.push_back(TrimTextBlanks(text.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
      }
    }
    rows.push_back(std::move(row));
  }
  if (separator == '\t') ReadEmptyCellsAsZero(rows);
  return rows;
}
