#include "exchange/cell_reading.h"
#include "exchange/text_rows.h"

namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.'; }

void SkipBlanks(std::string_view s, std::size_t& i) {
  while (i < s.size() && IsTextBlank(s[i])) ++i;
}

// Skips `name` followed by `mark` ("A =", "numpy.array("); true when found.
bool SkipNameAnd(std::string_view s, std::size_t& i, char mark) {
  std::size_t j = i;
  if (j >= s.size() || !IsNameStart(s[j])) return false;
  while (j < s.size() && IsNameChar(s[j])) ++j;
  SkipBlanks(s, j);
  if (j >= s.size() || s[j] != mark) return false;
  i = j + 1;
  SkipBlanks(s, i);
  return true;
}

// Where the matrix opens: after an optional assignment "A =" and an
// optional call "array(". `call` tells whether the call was there.
std::size_t MatrixOpening(std::string_view s, bool& call) {
  std::size_t i = 0;
  SkipBlanks(s, i);
  SkipNameAnd(s, i, '=');
  call = SkipNameAnd(s, i, '(');
  return i;
}

// The entries of one row: by commas when it has any (a trailing comma, as
// Python allows, ends the row), else by runs of blanks.
void AppendRowCells(std::string_view text, std::vector<std::string_view>& cells,
                    bool imaginaryCloses = false) {
  if (text.find(',') == std::string_view::npos) {
    AppendBlankSeparated(text, cells, imaginaryCloses);
    return;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(',', start);
    const std::string_view cell = TrimTextBlanks(text.substr(start, end - start));
    if (end == std::string_view::npos) {
      if (!cell.empty() || cells.empty()) cells.push_back(cell);
      break;
    }
    cells.push_back(cell);
    start = end + 1;
  }
}

}  // namespace

bool LooksBracketed(std::string_view text) {
  bool call = false;
  const std::size_t i = MatrixOpening(text, call);
  return i < text.size() && text[i] == '[';
}

std::vector<TextRow> BracketRows(std::string_view s, std::string& error) {
  bool call = false;
  const std::size_t open = MatrixOpening(s, call);
  int depth = 0;
  int deepest = 0;
  std::size_t close = std::string_view::npos;
  for (std::size_t i = open; i < s.size(); ++i) {
    if (s[i] == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (s[i] == ']' && --depth == 0) {
      close = i;
      break;
    }
  }
  if (close == std::string_view::npos) {
    error = "「[」に対応する「]」がありません。";
    return {};
  }
  if (deepest > 2) {
    error = "角括弧が 3 重以上になっています。行列は [1 2; 3 4] か [[1, 2], [3, 4]] の形です。";
    return {};
  }

  // What may follow: the end of the call with its options ("dtype=complex"),
  // and a statement's ";".
  std::size_t i = close + 1;
  SkipBlanks(s, i);
  if (call) {
    if (i < s.size() && s[i] == ',') {
      while (i < s.size() && s[i] != ')' && s[i] != '(' && s[i] != '[') ++i;
    }
    if (i < s.size() && s[i] == ')') {
      ++i;
      SkipBlanks(s, i);
    }
  }
  if (i < s.size() && s[i] == ';') ++i;
  SkipBlanks(s, i);
  if (i < s.size()) {
    error = "行列の「]」の後の" + Quoted(TrimTextBlanks(s.substr(i))) + "は読めません。";
    return {};
  }

  const std::string_view inner = s.substr(open + 1, close - open - 1);
  std::vector<TextRow> rows;
  if (deepest == 1) {
    // Rows end at ";" or at a line end; empty rows do not count.
    std::size_t start = 0;
    while (start <= inner.size()) {
      std::size_t end = start;
      while (end < inner.size() && inner[end] != ';' && inner[end] != '\n') ++end;
      const std::string_view piece = TrimTextBlanks(inner.substr(start, end - start));
      if (!piece.empty()) {
        rows.push_back({int(rows.size()) + 1, {}});
        AppendRowCells(piece, rows.back().cells);
      }
      start = end + 1;
    }
    return rows;
  }

  // One row per inner bracket pair, the pairs separated by commas or blanks.
  std::size_t k = 0;
  while (true) {
    while (k < inner.size() && (IsTextBlank(inner[k]) || inner[k] == ',')) ++k;
    if (k == inner.size()) break;
    if (inner[k] != '[') {
      const std::size_t next = inner.find('[', k);
      error = "行列の行の間の" + Quoted(TrimTextBlanks(inner.substr(k, next - k))) + "は読めません。";
      return {};
    }
    const std::size_t end = inner.find(']', k);
    rows.push_back({int(rows.size()) + 1, {}});
    // Rows in brackets of their own without commas are numpy's print.
    AppendRowCells(TrimTextBlanks(inner.substr(k + 1, end - k - 1)), rows.back().cells, true);
    k = end + 1;
  }
  return rows;
}
