#pragma once

// Inside of the system reader: the text cut into lines and rows of entries.

#include <optional>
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
// lay out a line of half a megabyte; its control characters and
// bidirectional controls escaped, and the whole isolated (U+2068 ... U+2069)
// so that it cannot reorder the sentence around it. Quoted puts it in 「」.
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
// "1 + 2i" and "( 1+2i )" are one entry each. With `imaginaryCloses` (numpy's
// print, which pads the parts of an entry apart: "1.5 +2.j  3.  +0.j"), a
// signed part ending in j joins the real part before it and closes the entry.
void AppendBlankSeparated(std::string_view text, std::vector<std::string_view>& cells,
                          bool imaginaryCloses = false);

// The rows of Octave's display of a wide matrix, its columns in blocks under
// " Columns 1 through 8:", " Columns 9 and 10:" or " Column 11:", joined into
// one matrix and numbered by matrix row; nullopt when the first line is no
// such head. Sets `error` when the blocks do not fit together.
std::optional<std::vector<TextRow>> ColumnBlockRows(const std::vector<TextLine>& lines,
                                                    std::string& error);
