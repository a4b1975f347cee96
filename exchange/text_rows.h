#pragma once

// Inside of the system reader: the text cut into lines and rows of entries.

#include <string>
#include <string_view>
#include <vector>

struct TextLine {
  int number;        // 1-based, blank lines counted
  std::string text;  // full-width forms folded, line end removed
};

struct TextRow {
  int number;  // the line or matrix row that messages name
  std::vector<std::string_view> cells;
};

// "3 行目" and the like.
std::string LineName(int number);

// A text found in the pasted text as a message shows it: its first 60
// characters, and "…" when it goes on, so that a message box never has to
// lay out a line of half a megabyte. Quoted puts it in 「」.
std::string ShownText(std::string_view text);
std::string Quoted(std::string_view text);

// The rows of a grid (one per line), or of a bracketed matrix.
std::vector<TextRow> GridRows(const std::vector<TextLine>& lines);
// Sets `error` when the brackets do not form a matrix.
std::vector<TextRow> BracketRows(std::string_view text, std::string& error);
// True when the text (blanks trimmed) opens like a bracketed matrix.
bool LooksBracketed(std::string_view text);

// Cuts a row into entries separated by runs of blanks. A lone sign and an
// entry ending in a sign or an open parenthesis join their neighbours, so
// "1 + 2i" and "( 1+2i )" are one entry each.
void AppendBlankSeparated(std::string_view text, std::vector<std::string_view>& cells);
