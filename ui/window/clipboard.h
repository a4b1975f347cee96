#pragma once

// The system clipboard's text.

#include <cstddef>
#include <optional>
#include <string>

void SetClipboardText(const std::string& utf8);

// The clipboard's text, UTF-8; nullopt when it holds no text.
std::optional<std::string> ClipboardText();

// The same, but of a text longer than `limit` bytes only the first
// `limit` + 1 bytes (perhaps ending inside a character): enough to tell that
// it is too long, without converting all of it.
std::optional<std::string> ClipboardText(std::size_t limit);
