#include "exchange/system_reader.h"

#include <optional>

#include "core/number_parsing.h"
#include "exchange/cell_reading.h"
#include "exchange/listing_reader.h"
#include "exchange/text_rows.h"

namespace {

SystemReading Failure(std::string message) {
  SystemReading reading;
  reading.error = std::move(message);
  return reading;
}

std::string Count(std::size_t value) { return std::to_string(value); }

bool IsBlankLine(std::string_view text) { return TrimTextBlanks(text).empty(); }

// "A =" alone on its line.
bool IsNameHead(std::string_view text) {
  text = TrimTextBlanks(text);
  if (text.size() < 2 || text.back() != '=') return false;
  const std::string_view name = TrimTextBlanks(text.substr(0, text.size() - 1));
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (const char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

bool IsAscii(std::string_view text) {
  unsigned char any = 0;
  for (const char c : text) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

// The non-blank lines with their full-width forms folded; an empty
// optional and `error` set when a line is too long or not UTF-8.
std::optional<std::vector<TextLine>> SplitLines(std::string_view text, std::string& error) {
  std::vector<TextLine> lines;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    ++number;
    const std::string_view raw = text.substr(start, end - start);
    if (raw.size() > kMaxPasteLineBytes) {
      error = LineName(number) + "が長すぎます。1 行は 640 KB（" + Count(kMaxPasteLineBytes) +
              " バイト）までです。";
      return std::nullopt;
    }
    if (IsBlankLine(raw)) {
      // Most of a text padded out with empty lines: skip them before folding.
    } else if (IsAscii(raw)) {
      lines.push_back({number, std::string(raw)});  // nothing to fold
    } else if (std::optional<std::string> folded = FoldFullWidthForms(raw); !folded) {
      error = LineName(number) + "に UTF-8 の文字として読めないバイトがあります。";
      return std::nullopt;
    } else if (!IsBlankLine(*folded)) {
      lines.push_back({number, std::move(*folded)});
    }
    // Refused before the rest is split and kept: millions of short lines
    // would take seconds and hundreds of megabytes to hold.
    if (lines.size() > kMaxPasteLines) {
      error = "貼り付けるテキストの行が多すぎます。空でない行は " + Count(kMaxPasteLines) + " 行までです。";
      return std::nullopt;
    }
    // "\r\n" is one line end, a lone "\r" or "\n" another.
    start = end + 1;
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

// The system of rows of n + 1 entries each, n the number of rows.
SystemReading RowsToSystem(const std::vector<TextRow>& rows) {
  if (rows.empty()) return Failure("貼り付けるテキストに式がありません。");
  const std::size_t n = rows.size();
  if (n > std::size_t(kMaxPastedEquations)) {
    return Failure(Count(n) + " 式あります。1 から " + std::to_string(kMaxPastedEquations) + " 式までです。");
  }
  // The values first: a text that is no system at all ("hello") is told what
  // it holds rather than how many values it lacks.
  std::vector<Complex> cells;
  ExactCells exact;
  for (std::size_t e = 0; e < n; ++e) {
    const TextRow& row = rows[e];
    for (std::size_t k = 0; k < row.cells.size(); ++k) {
      const std::string_view cell = row.cells[k];
      const auto where = [&] { return LineName(row.number) + "の " + Count(k + 1) + " 番目の値"; };
      if (cell.empty()) return Failure(where() + "が空です。");
      ExactParts parts;
      const std::optional<Complex> value = ReadComplexCell(cell, &parts);
      if (!value && HasNegativeMagnitude(cell)) {
        return Failure(where() + Quoted(cell) + "は大きさが負です。極形式 r∠θ° の大きさ r は 0 以上です。");
      }
      if (!value) return Failure(where() + Quoted(cell) + "は数値として読めません。");
      cells.push_back(*value);
      KeepExactParts(exact, int(e), int(k), std::move(parts));
    }
  }

  bool square = true;
  for (const TextRow& row : rows) square = square && row.cells.size() == n;
  if (square) {
    return Failure("右辺定数がありません。値は " + Count(n) + " 行とも " + Count(n) + " 個ですが、各行 " +
                   Count(n + 1) + " 個（係数 " + Count(n) + " 個と右辺定数）必要です。");
  }
  for (const TextRow& row : rows) {
    if (row.cells.size() != n + 1) {
      return Failure(LineName(row.number) + "の値は " + Count(row.cells.size()) + " 個ですが、" +
                     Count(n + 1) + " 個（係数 " + Count(n) + " 個と右辺定数）必要です。");
    }
  }

  SystemReading reading;
  reading.system.n = int(n);
  reading.system.cells = std::move(cells);
  reading.system.exact = std::move(exact);
  reading.ok = true;
  return reading;
}

}  // namespace

std::string TooLargePasteMessage() {
  return "貼り付けるテキストが大きすぎます。8 MB（" + Count(kMaxPasteBytes) + " バイト）までです。";
}

SystemReading ReadSystemText(std::string_view utf8) {
  if (utf8.size() > kMaxPasteBytes) return Failure(TooLargePasteMessage());
  std::string error;
  std::optional<std::vector<TextLine>> lines = SplitLines(utf8, error);
  if (!lines) return Failure(error);
  if (lines->empty()) return Failure("貼り付けるテキストが空です。");

  if (LooksLikeListing(*lines)) return ReadListing(*lines);
  // Octave shows a matrix under a line "A =": the name is no row.
  if (lines->size() > 1 && IsNameHead(lines->front().text)) lines->erase(lines->begin());
  if (std::optional<std::vector<TextRow>> rows = ColumnBlockRows(*lines, error)) {
    if (!error.empty()) return Failure(error);
    return RowsToSystem(*rows);
  }
  if (LooksBracketed(lines->front().text)) {
    std::string joined;
    for (const TextLine& line : *lines) {
      joined += line.text;
      joined += '\n';
    }
    const std::vector<TextRow> rows = BracketRows(joined, error);
    if (!error.empty()) return Failure(error);
    return RowsToSystem(rows);
  }
  return RowsToSystem(GridRows(*lines));
}
