// Opens the main dialog offscreen and prints what its layout came to: the
// locale it ran in (first line), then the window's size and, for every
// control, its geometry and whether its text fits. The locale test runs it
// once per locale and compares everything after the first line.

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>

#include <clocale>
#include <cstdio>

#include "core/equation_store.h"
#include "ui/solver_dialog.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  std::printf("locale %s %s\n", locale != nullptr ? locale : "?",
              QLocale::system().name().toUtf8().constData());

  EquationStore store;
  SolverDialog dialog(store);
  if (!dialog.Create()) return 1;
  const QWidget* window = dialog.Window();
  std::printf("window %d x %d\n", window->width(), window->height());
  for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect g = child->geometry();
    QString text;
    int needed = 0;
    if (const auto* label = qobject_cast<const QLabel*>(child)) {
      text = label->text();
      needed = label->fontMetrics().horizontalAdvance(text) + 2 * label->frameWidth();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(child)) {
      text = group->title();
      needed = group->fontMetrics().horizontalAdvance(text);
    }
    std::printf("%s %d,%d %dx%d%s %s\n", child->metaObject()->className(), g.x(), g.y(),
                g.width(), g.height(), needed > g.width() ? " CUT" : "",
                text.toUtf8().constData());
  }
  return 0;
}
