#pragma once

// A text from outside the program (an environment value, an argument) made
// safe to print on a terminal: control characters (C0, DEL, C1), bytes that
// are not valid UTF-8, the backslash and the double quote are written as
// escapes (\n, \t, \e, \\, \", otherwise \xHH for each byte); every other
// character stays as it is.

#include <string>
#include <string_view>

std::string EscapeControlCharacters(std::string_view text);
