#include "ui/window/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <memory>

#include "ui/window/dialog.h"
#include "ui/window/task.h"
#include "ui/window/x11_clipboard.h"

namespace {

ClipboardReading TooLarge() { return {ClipboardStatus::TooLarge, {}}; }

// Invalid sequences become U+FFFD, as in the toolkit's own conversion.
std::string Utf8Of(const char* data, std::size_t size) {
  return QString::fromUtf8(data, qsizetype(size)).toStdString();
}

ClipboardReading TextOf(const X11ClipboardData& data, std::size_t limit) {
  if (data.status != ClipboardStatus::Text) return {data.status, {}};
  std::string utf8 =
      data.latin1 ? QString::fromLatin1(data.bytes.data(), qsizetype(data.bytes.size())).toStdString()
                  : Utf8Of(data.bytes.data(), data.bytes.size());
  // A Latin-1 text grows in UTF-8.
  if (utf8.size() > limit) return TooLarge();
  return {ClipboardStatus::Text, std::move(utf8)};
}

// The toolkit's view of the clipboard, on the window's thread: the
// program's own data, and other programs' on platforms without a reader of
// our own.
ClipboardReading ReadThroughToolkit(std::size_t limit) {
  const QClipboard* clipboard = QApplication::clipboard();
  const QMimeData* data = clipboard->mimeData();
  if (data == nullptr) return {};
  // Another program's UTF-8 as it came: its size is known before it is
  // turned into a string.
  const QString utf8Format = QStringLiteral("text/plain;charset=utf-8");
  if (!clipboard->ownsClipboard() && data->hasFormat(utf8Format)) {
    const QByteArray bytes = data->data(utf8Format);
    if (std::size_t(bytes.size()) > limit) return TooLarge();
    return {ClipboardStatus::Text, Utf8Of(bytes.constData(), std::size_t(bytes.size()))};
  }
  if (!data->hasText()) return {};
  const QString text = data->text();
  // Every UTF-16 unit takes at least one byte of UTF-8.
  if (std::size_t(text.size()) > limit) return TooLarge();
  std::string utf8 = text.toStdString();
  if (utf8.size() > limit) return TooLarge();
  return {ClipboardStatus::Text, std::move(utf8)};
}

ClipboardSource*& CurrentSource() {
  static ClipboardSource* source = nullptr;
  return source;
}

}  // namespace

ClipboardSource* SetClipboardSource(ClipboardSource* source) {
  ClipboardSource* previous = CurrentSource();
  CurrentSource() = source;
  return previous;
}

bool ClipboardIsForeignX11() {
  return QGuiApplication::platformName() == QLatin1String("xcb") &&
         !QApplication::clipboard()->ownsClipboard();
}

void SetClipboardText(const std::string& utf8) {
  QApplication::clipboard()->setText(QString::fromStdString(utf8));
}

std::optional<std::string> ClipboardText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}

bool ReadClipboardForPaste(Dialog& dialog, std::size_t limit,
                           std::function<void(ClipboardReading)> done) {
  ClipboardSource* standIn = CurrentSource();
  // Another program's clipboard on X11 is read by our own reader, which can
  // tell an owner that does not answer and stops at the limit.
  const bool x11 = ClipboardIsForeignX11();
  if (standIn == nullptr && !x11) {
    done(ReadThroughToolkit(limit));
    return true;
  }
  if (dialog.TaskRunning()) return false;
  const auto read = [standIn, limit](const std::function<bool()>& cancelled)
      -> std::optional<ClipboardReading> {
    if (standIn != nullptr) return standIn->ReadText(limit, cancelled);
    const std::optional<X11ClipboardData> data = ReadX11Clipboard(limit, cancelled);
    if (!data) return std::nullopt;
    return TextOf(*data, limit);
  };
  // No display to be reached: the toolkit's reading after all.
  const auto deliver = [done, limit](std::optional<ClipboardReading> reading) {
    done(reading ? std::move(*reading) : ReadThroughToolkit(limit));
  };
  if (dialog.RunTask(MakeTask<std::optional<ClipboardReading>>(
          [read](TaskControl& task) { return read([&task] { return task.Cancelled(); }); },
          deliver))) {
    return true;
  }
  // No worker to be had (memory is short): the read runs here, the window
  // waiting with it, rather than the paste being lost.
  if (!dialog.IsOpen()) return false;
  deliver(read({}));
  return true;
}
