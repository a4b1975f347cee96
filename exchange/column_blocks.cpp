/*
 * Rejoins a matrix that was printed in blocks of columns, each under a head naming its range. The
 * first line decides whether the text is of this kind: without a head there, the result is nullopt
 * and error is left alone. Otherwise each block appends its cells to the rows begun by the first
 * block, checked against the running column count. A failure sets error and still returns the rows
 * gathered so far, so error must be looked at before the rows.
 */
#include <charconv>

#include "exchange/cell_reading.h"
#include "exchange/text_rows.h"

namespace {

struct ColumnHead {
  long first = 0;
  long last = 0;
};

// A run of digits and the blanks after it, as a number capped far above
// any column count.
bool ReadColumnNumber(std::string_view& text, long& number) {
  const char* end = text.data() + text.size();
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  // Nine digits at most keep the value below 1000000000, which fits even a 32-bit long, so
  // from_chars cannot overflow here.
  if (digits == 0 || digits > 9) return false;
  std::from_chars(text.data(), text.data() + digits, number);
  text = TrimTextBlanks(std::string_view(text.data() + digits, std::size_t(end - text.data()) - digits));
  return true;
}

// "Columns 1 through 8:", "Columns 9 and 10:", "Column 11:" (the colon
// optional, as MATLAB leaves it out).
std::optional<ColumnHead> ReadColumnHead(std::string_view text) {
  text = TrimTextBlanks(text);
  if (!text.empty() && text.back() == ':') text = TrimTextBlanks(text.substr(0, text.size() - 1));
  ColumnHead head;
  if (text.starts_with("Columns ")) {
    text = TrimTextBlanks(text.substr(8));
    if (!ReadColumnNumber(text, head.first)) return std::nullopt;
    if (text.starts_with("through ")) {
      text = TrimTextBlanks(text.substr(8));
    } else if (text.starts_with("and ")) {
      text = TrimTextBlanks(text.substr(4));
    } else {
      return std::nullopt;
    }
    if (!ReadColumnNumber(text, head.last) || head.last <= head.first) return std::nullopt;
  } else if (text.starts_with("Column ")) {
    text = TrimTextBlanks(text.substr(7));
    if (!ReadColumnNumber(text, head.first)) return std::nullopt;
    head.last = head.first;
  } else {
    return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return head;
}

}  // namespace

std::optional<std::vector<TextRow>> ColumnBlockRows(const std::vector<TextLine>& lines,
                                                    std::string& error) {
  if (lines.empty() || !ReadColumnHead(lines.front().text)) return std::nullopt;
  std::vector<TextRow> rows;
  long columns = 0;  // joined so far
  std::size_t k = 0;
  while (k < lines.size()) {
    const TextLine& headLine = lines[k++];
    // This always holds a value: the first line was tested above, and the scan below stops only at
    // another head or at the end.
    const ColumnHead head = *ReadColumnHead(headLine.text);
    const std::string headText = "見出し" + Quoted(TrimTextBlanks(headLine.text));
    const std::string where = LineName(headLine.number) + "の" + headText;
    std::size_t end = k;
    while (end < lines.size() && !ReadColumnHead(lines[end].text)) ++end;
    // Blocks must follow on without gap or overlap: after "Columns 1 through 8" columns is 8, so
    // the next head has to start at 9.
    if (head.first != columns + 1) {
      error = where + "は " + std::to_string(head.first) + " 列目からですが、続くのは " +
              std::to_string(columns + 1) + " 列目です。";
      return rows;
    }
    if (columns == 0) {
      for (std::size_t r = 0; r < end - k; ++r) rows.push_back({int(r) + 1, {}});
    } else if (end - k != rows.size()) {
      error = where + "の下には " + std::to_string(end - k) + " 行ありますが、最初の見出しの下には " +
              std::to_string(rows.size()) + " 行あります。";
      return rows;
    }
    const std::size_t width = std::size_t(head.last - head.first + 1);
    for (std::size_t r = 0; k < end; ++k, ++r) {
      std::vector<std::string_view>& cells = rows[r].cells;
      const std::size_t before = cells.size();
      // The cells are views into the line's text, which must outlive the rows.
      AppendBlankSeparated(lines[k].text, cells);
      if (cells.size() - before != width) {
        error = LineName(lines[k].number) + "の値は " + std::to_string(cells.size() - before) + " 個ですが、" + headText + "の列は " + std::to_string(width) +
                " 個です。";
        return rows;
      }
    }
    columns = head.last;
  }
  return rows;
}
