/*
 * Decodes the text one code point at a time and picks for each an escape or its own bytes. A byte
 * that fails to decode is escaped alone, and decoding resumes at the very next byte.
 */
#include "core/escaped_text.h"

#include <cstdint>

#include "core/utf8.h"

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendByteEscape(std::string& out, std::uint8_t byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0Fu];
}

bool IsBidiControl(long code) {
  return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

void AppendCodeEscape(std::string& out, long code) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text, DoubleQuote doubleQuote) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto lead = std::uint8_t(text[pos]);
    std::size_t next = pos;
    const long code = DecodeUtf8(text, next);
    if (code < 0) {
      AppendByteEscape(out, lead);
      ++pos;
      continue;
    }
    if (code >= 0x80 && code <= 0x9F) {  // the C1 controls, two bytes each
      // U+0085 is stored as C2 85 and comes out as \xc2\x85; the successful decode means the
      // second byte exists.
      AppendByteEscape(out, lead);
      AppendByteEscape(out, std::uint8_t(text[pos + 1]));
    } else if (IsBidiControl(code)) {
      AppendCodeEscape(out, code);
    } else if (code >= 0x80) {
      out.append(text.substr(pos, next - pos));
    } else if (lead == '\\' || (lead == '"' && doubleQuote == DoubleQuote::Escaped)) {
      // The backslash is escaped even when quotes are kept, so a literal \n in the text stays
      // distinct from a line feed.
      out += '\\';
      out += char(lead);
    } else if (lead == '\n') {
      out += "\\n";
    } else if (lead == '\t') {
      out += "\\t";
    } else if (lead == 0x1B) {
      out += "\\e";
    } else if (lead < 0x20 || lead == 0x7F) {
      AppendByteEscape(out, lead);
    } else {
      out += char(lead);
    }
    pos = next;
  }
  return out;
}
