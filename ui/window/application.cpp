#include "ui/window/application.h"

#include <QApplication>
#include <QByteArray>
#include <QMessageLogger>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/escaped_text.h"

namespace {

Application* g_application = nullptr;

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// The one line said when the toolkit cannot open the window system that the
// environment names.
std::string CannotOpenLine() {
  const std::string platform = EnvironmentValue("QT_QPA_PLATFORM");
  const std::string x = EnvironmentValue("DISPLAY");
  const std::string wayland = EnvironmentValue("WAYLAND_DISPLAY");
  // The values come from outside: a terminal must not act on what they hold.
  const auto quoted = [](const std::string& value) {
    std::string text(1, '"');
    text += EscapeControlCharacters(value);
    text += '"';
    return text;
  };
  std::string where;
  if (!platform.empty()) where = "with the Qt platform " + quoted(platform) + " (QT_QPA_PLATFORM)";
  else if (!x.empty()) where = "on the X display " + quoted(x) + " (DISPLAY)";
  else where = "on the Wayland display " + quoted(wayland) + " (WAYLAND_DISPLAY)";
  return "qrv: cannot open a window " + where +
         ": no display answers there, or Qt has no support for it here\n";
}

// While the toolkit starts, its messages are held back: when it cannot
// open the display it says so in several lines and aborts, and instead the
// program says it in one line and ends. When it starts, the held messages
// go out as they would have.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

struct StartupMessages {
  std::vector<HeldMessage> held;
  QtMessageHandler previous = nullptr;
};

StartupMessages* g_startup = nullptr;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(CannotOpenLine().c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  g_startup->held.push_back({type, context.category != nullptr ? context.category : "", text});
}

void ReleaseStartupMessages() {
  qInstallMessageHandler(g_startup->previous);
  for (const HeldMessage& m : g_startup->held) {
    const QMessageLogger logger(nullptr, 0, nullptr,
                                m.category.empty() ? "default" : m.category.c_str());
    const QByteArray text = m.text.toLocal8Bit();
    switch (m.type) {
      case QtDebugMsg: logger.debug("%s", text.constData()); break;
      case QtInfoMsg: logger.info("%s", text.constData()); break;
      case QtWarningMsg: logger.warning("%s", text.constData()); break;
      default: logger.critical("%s", text.constData()); break;
    }
  }
  g_startup->held.clear();
}

}  // namespace

Application::Application() {
  if (g_application == nullptr) g_application = this;
}

Application::~Application() {
  if (g_application == this) g_application = nullptr;
}

bool Application::InitInstance() { return false; }

void Application::OnHelp() {}

Application* Application::Instance() { return g_application; }

void Application::SetDesktopFileName(std::string desktopId) { desktopId_ = std::move(desktopId); }

int Application::Run(int argc, char** argv) {
  const auto set = [](const char* name) { return !EnvironmentValue(name).empty(); };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM")) {
    std::fputs("qrv: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
               stderr);
    return 1;
  }
  // The toolkit gets the program name only: its own options (-platform,
  // -stylesheet, -reverse, ...) are not the program's.
  static int qtArgc;
  static char* qtArgv[2];
  qtArgc = argc > 0 ? 1 : 0;
  qtArgv[0] = argc > 0 ? argv[0] : nullptr;
  qtArgv[1] = nullptr;
  StartupMessages startup;
  g_startup = &startup;
  startup.previous = qInstallMessageHandler(HoldStartupMessage);
  QApplication app(qtArgc, qtArgv);
  if (!desktopId_.empty()) {
    // Wayland's app id comes from the desktop file name; X11's WM_CLASS
    // class from the application name.
    const QString id = QString::fromStdString(desktopId_);
    QGuiApplication::setDesktopFileName(id);
    QCoreApplication::setApplicationName(id);
  }
  ReleaseStartupMessages();
  g_startup = nullptr;
  InitInstance();
  return 0;
}
