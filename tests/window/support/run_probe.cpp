// A program of the window layer's own for the start-up tests: it starts the
// toolkit through Application::Run and, when its InitInstance runs, says
// "ran", the desktop file name and the application name the toolkit holds
// and the layout direction (which Qt's -reverse option would turn), then
// ends.

#include <QGuiApplication>

#include <cstdio>

#include "ui/window/application.h"

namespace {

class ProbeApplication : public Application {
 public:
  ProbeApplication() { SetDesktopFileName("org.example.probe"); }
  bool InitInstance() override {
    std::printf("ran %s %s %s\n", QGuiApplication::desktopFileName().toUtf8().constData(),
                QCoreApplication::applicationName().toUtf8().constData(),
                QGuiApplication::isRightToLeft() ? "rtl" : "ltr");
    return false;
  }
};

ProbeApplication theProbe;

}  // namespace

int main(int argc, char** argv) { return theProbe.Run(argc, argv); }
