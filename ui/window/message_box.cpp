/*
 * Shows a modal Qt box, or passes the request to one process-wide handler when that is set.
 */
#include "ui/window/message_box.h"

#include <QMessageBox>

#include "ui/window/dialog.h"

namespace {

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  // A moved-from std::function has no specified state, so the next line must assign it even when
  // the new handler is empty.
  MessageBoxHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

void ShowMessageBox(Dialog* owner, MessageBoxKind kind, const std::string& caption,
                    const std::string& text) {
  if (Handler()) {
    // Calls a copy, so a handler that installs another one does not destroy itself while running.
    const MessageBoxHandler handler = Handler();
    handler(MessageBoxRequest{kind, caption, text});
    return;
  }
  QString body = QString::fromStdString(text);
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(kind == MessageBoxKind::Warning ? QMessageBox::Warning
                                                  : QMessageBox::Information,
                  QString::fromStdString(caption), body, QMessageBox::Ok,
                  owner != nullptr ? owner->Window() : nullptr);
  box.exec();
}
