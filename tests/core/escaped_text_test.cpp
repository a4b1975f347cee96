#include "core/escaped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapeControlCharacters, WritesControlsAndBrokenBytesAsEscapes) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {":0", ":0"},
      {"host:10.0", "host:10.0"},
      {"ｎ＝解なし", "ｎ＝解なし"},                       // UTF-8 passes through
      {"\x1b[31m:1\x1b[0m", "\\e[31m:1\\e[0m"},          // a terminal colour sequence
      {"a\nb\tc\rd", "a\\nb\\tc\\x0dd"},
      {std::string("x\0y", 3), "x\\x00y"},
      {"\x7f", "\\x7f"},
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},                  // U+009B, the C1 CSI
      {"\xc2\xa0", "\xc2\xa0"},                           // U+00A0 is printable
      {"\x9b" "2J", "\\x9b2J"},                           // a lone continuation byte
      {"\xe3\x81", "\\xe3\\x81"},                         // a sequence cut short
      {"\xc0\xaf", "\\xc0\\xaf"},                         // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                // a surrogate
      {"back\\slash \"quoted\"", "back\\\\slash \\\"quoted\\\""},
      // The bidirectional controls, which would reorder what follows them.
      {"1\u202eevil", "1\\u202eevil"},
      {"\u202a\u202b\u202c\u202d", "\\u202a\\u202b\\u202c\\u202d"},
      {"\u2066a\u2067b\u2068c\u2069", "\\u2066a\\u2067b\\u2068c\\u2069"},
      {"\u2029\u206a\u200f", "\u2029\u206a\u200f"},  // their neighbours stay
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.in), c.out) << c.out;
}

TEST(EscapeControlCharacters, CanKeepDoubleQuotesForATextQuotedOtherwise) {
  EXPECT_EQ(EscapeControlCharacters("\"1\"\t\\", DoubleQuote::Kept), "\"1\"\\t\\\\");
}

}  // namespace
