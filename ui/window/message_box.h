#pragma once

// Modal message boxes, replaceable as a whole so that tests never block on
// one: with a handler set, a box is handed to the handler instead of being
// shown, and the call returns as soon as the handler does.

#include <functional>
#include <string>

class Dialog;

enum class MessageBoxKind { Warning, Information };

struct MessageBoxRequest {
  MessageBoxKind kind;
  std::string caption;  // UTF-8
  std::string text;     // UTF-8, "\n" or "\r\n" line ends
};

using MessageBoxHandler = std::function<void(const MessageBoxRequest&)>;

// Installs `handler` (empty: real boxes again) and returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Shows a modal box over `owner` (may be null) and returns when it is
// closed. Message boxes see no key pre-translation of any dialog.
void ShowMessageBox(Dialog* owner, MessageBoxKind kind, const std::string& caption,
                    const std::string& text);
