#pragma once

// The system clipboard's text.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "ui/window/clipboard_source.h"

class Dialog;

void SetClipboardText(const std::string& utf8);

// True where the clipboard belongs to another program on X11: its data is
// only had by asking that program, whole.
bool ClipboardIsForeignX11();

// The clipboard's text, UTF-8; nullopt when it holds no text.
std::optional<std::string> ClipboardText();

// Reads the text for a paste, of at most `limit` bytes, and hands it to
// `done` on the window's thread. A larger text is refused from the size of
// its data, before it is converted, so that a huge clipboard costs no
// memory. Where the owner of the clipboard is another program that has to
// be asked (X11), or a stand-in reads (SetClipboardSource), the read is a
// task of `dialog` (Dialog::RunTask): busy from 0.2 s on, Escape gives up
// and `done` never runs. False when the dialog runs a task already.
bool ReadClipboardForPaste(Dialog& dialog, std::size_t limit,
                           std::function<void(ClipboardReading)> done);
