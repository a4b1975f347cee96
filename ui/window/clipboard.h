#pragma once

// The system clipboard's text.

#include <optional>
#include <string>

void SetClipboardText(const std::string& utf8);

// The clipboard's text, UTF-8; nullopt when it holds no text.
std::optional<std::string> ClipboardText();
