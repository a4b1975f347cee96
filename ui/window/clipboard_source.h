#pragma once

// Where a paste's text comes from: the system's clipboard, or a stand-in
// that a test puts in its place.

#include <cstddef>
#include <functional>
#include <string>

enum class ClipboardStatus {
  Text,      // `text` holds the clipboard's text
  NoText,    // nothing on the clipboard, or nothing that is text
  NoAnswer,  // the program holding the clipboard did not hand its data over
  TooLarge,  // the data is larger than the limit; it was not read whole
};

struct ClipboardReading {
  ClipboardStatus status = ClipboardStatus::NoText;
  std::string text;  // UTF-8
};

class ClipboardSource {
 public:
  virtual ~ClipboardSource() = default;

  // Runs on a worker thread. The clipboard's text, refused as TooLarge
  // when its data has more than `limit` bytes; a read that waits for the
  // owner gives up once `cancelled` says so.
  virtual ClipboardReading ReadText(std::size_t limit, const std::function<bool()>& cancelled) = 0;
};

// Makes `source` the one that pastes read (nullptr: the system's clipboard
// again) and returns the one it replaces.
ClipboardSource* SetClipboardSource(ClipboardSource* source);
