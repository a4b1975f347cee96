#pragma once

// Reading UTF-8 one character at a time.

#include <cstddef>
#include <string_view>

// Decodes the UTF-8 sequence at text[i] and advances i past it. Returns -1,
// with i left as it was, for an ill-formed sequence (overlong, surrogate,
// beyond U+10FFFF, truncated).
long DecodeUtf8(std::string_view text, std::size_t& i);
