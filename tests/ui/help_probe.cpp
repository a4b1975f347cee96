// Opens the help window on whatever screen the platform gives and prints,
// one per line: the screen's available area and scale ("available x y w h
// scale"), the window's frame ("frame x y w h"), its least size ("minimum
// w h"), and the guide's box ("text w h hscroll", hscroll being the
// horizontal scroll range: 0 when every paragraph wraps to the box).

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

#include <cstdio>

#include "ui/help_text.h"
#include "ui/help_window.h"
#include "ui/resources/resource_ids.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  HelpWindow help(kHelpText);
  if (!help.Create()) return 1;
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  const QWidget* window = help.Window();
  const QScreen* screen = window->screen();
  const QRect a = screen->availableGeometry();
  std::printf("available %d %d %d %d %g\n", a.x(), a.y(), a.width(), a.height(),
              screen->devicePixelRatio());
  const QRect f = window->frameGeometry();
  std::printf("frame %d %d %d %d\n", f.x(), f.y(), f.width(), f.height());
  std::printf("minimum %d %d\n", window->minimumWidth(), window->minimumHeight());
  const auto* text = qobject_cast<const QPlainTextEdit*>(help.ControlWidget(IDC_HELP_TEXT));
  if (text == nullptr) return 1;
  std::printf("text %d %d %d\n", text->width(), text->height(),
              text->horizontalScrollBar()->maximum());
  return 0;
}
