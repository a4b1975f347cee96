#include "core/escaped_text.h"

#include <cstdint>

namespace {

// Length of the valid UTF-8 sequence that starts at text[pos], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
  const std::uint8_t lead = byte(pos);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1Fu;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0Fu;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07u;
  else return 0;
  if (pos + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(pos + i) & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

void AppendByteEscape(std::string& out, std::uint8_t byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0Fu];
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = Utf8Length(text, pos);
    const auto lead = std::uint8_t(text[pos]);
    if (length == 0) {
      AppendByteEscape(out, lead);
      ++pos;
      continue;
    }
    // U+0080..U+009F, the C1 controls, are C2 80..C2 9F in UTF-8.
    const bool c1 = length == 2 && lead == 0xC2 && std::uint8_t(text[pos + 1]) < 0xA0;
    if (c1) {
      AppendByteEscape(out, lead);
      AppendByteEscape(out, std::uint8_t(text[pos + 1]));
    } else if (length > 1) {
      out.append(text.substr(pos, length));
    } else if (lead == '\\' || lead == '"') {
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
    pos += length;
  }
  return out;
}
