#pragma once

// Another program's clipboard on an X11 display, read over a connection of
// its own: it tells an owner that never answers from an empty clipboard, and
// it reads the data only while it stays within the limit (an incremental
// transfer is refused from its announced size or as soon as it outgrows the
// limit).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "ui/window/clipboard_source.h"

struct X11ClipboardData {
  ClipboardStatus status = ClipboardStatus::NoText;
  std::string bytes;    // as the owner sent them
  bool latin1 = false;  // ISO 8859-1 (the STRING target) instead of UTF-8
};

// How long the owner may take to answer a request or to send the next part
// of an incremental transfer.
inline constexpr int kX11ClipboardTimeoutMs = 5000;

// nullopt when no X11 display can be reached. While an answer is awaited,
// `cancelled` is asked every few milliseconds; once it says so, the read
// gives up as if the owner had not answered. Safe on any thread.
std::optional<X11ClipboardData> ReadX11Clipboard(std::size_t limit,
                                                 const std::function<bool()>& cancelled,
                                                 int timeoutMs = kX11ClipboardTimeoutMs);
