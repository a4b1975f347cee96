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

std::optional<std::string> ClipboardText(std::size_t limit) {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) return std::nullopt;
  const QString text = data->text();
  // Every UTF-16 unit takes at least one byte of UTF-8.
  const qsizetype units = std::min<qsizetype>(text.size(), qsizetype(limit) + 1);
  std::string utf8 = QStringView(text).first(units).toUtf8().toStdString();
  if (utf8.size() > limit + 1) utf8.resize(limit + 1);
  return utf8;
}
