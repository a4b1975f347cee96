#include "ui/window/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

void SetClipboardText(const std::string& utf8) {
  QApplication::clipboard()->setText(QString::fromStdString(utf8));
}

std::optional<std::string> ClipboardText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}
