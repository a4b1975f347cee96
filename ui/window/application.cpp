#include "ui/window/application.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {
Application* g_application = nullptr;
}

Application::Application() {
  if (g_application == nullptr) g_application = this;
}

Application::~Application() {
  if (g_application == this) g_application = nullptr;
}

bool Application::InitInstance() { return false; }

void Application::OnHelp() {}

Application* Application::Instance() { return g_application; }

int Application::Run(int argc, char** argv) {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM")) {
    std::fputs("qrv: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
               stderr);
    return 1;
  }
  static int qtArgc;
  qtArgc = argc;
  QApplication app(qtArgc, argv);
  InitInstance();
  return 0;
}
