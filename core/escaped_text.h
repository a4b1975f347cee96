#pragma once

// A text from outside the program (an environment value, an argument, a
// pasted text) made safe to show: control characters (C0, DEL, C1), bytes
// that are not valid UTF-8, the backslash and the double quote are written
// as escapes (\n, \t, \e, \\, \", otherwise \xHH for each byte), and so
// are the bidirectional embeddings, overrides and isolates U+202A-U+202E and
// U+2066-U+2069 (\u202e), which would reorder the text around them; every
// other character stays as it is. A text quoted in 「」 keeps its double
// quotes.

#include <string>
#include <string_view>

enum class DoubleQuote { Escaped, Kept };

std::string EscapeControlCharacters(std::string_view text,
                                    DoubleQuote doubleQuote = DoubleQuote::Escaped);
