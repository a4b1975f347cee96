#include "core/escaped_text.h"
#include "exchange/text_rows.h"

namespace {

constexpr std::size_t kShownCharacters = 60;
// First strong isolate and pop directional isolate: the quoted text keeps
// its own direction and cannot reorder the sentence around it.
constexpr const char* kIsolateStart = "\u2068";
constexpr const char* kIsolateEnd = "\u2069";

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

std::string ShownText(std::string_view text) {
  std::size_t characters = 0;
  std::string_view shown = text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (StartsCharacter(text[i]) && characters++ == kShownCharacters) {
      shown = text.substr(0, i);
      break;
    }
  }
  std::string out = kIsolateStart + EscapeControlCharacters(shown, DoubleQuote::Kept);
  if (shown.size() < text.size()) out += "…";
  return out + kIsolateEnd;
}

std::string Quoted(std::string_view text) { return "「" + ShownText(text) + "」"; }
