#pragma once

// The program's application object: one instance, built before main runs
// it. Run() starts the toolkit, calls InitInstance() once and ends: the
// program's whole life is inside InitInstance (typically one modal dialog),
// so no event loop follows it.

#include <string>

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Set-up and the program's run; the return value is not used to decide
  // anything beyond "nothing more to run" (false).
  virtual bool InitInstance();
  // The help command (F1 in any of the program's dialogs); the base shows
  // nothing.
  virtual void OnHelp();

  // The desktop entry's id (its file name without ".desktop"): Run gives it
  // to the toolkit as the desktop file name and the application name, so
  // that the window's Wayland app id and X11 WM_CLASS class are this id and
  // docks match the running window to its launcher and icon.
  void SetDesktopFileName(std::string desktopId);

  // Starts the toolkit, runs InitInstance and returns the exit status. The
  // toolkit gets argv[0] only: the caller reads the other arguments.
  // Without a display (and without QT_QPA_PLATFORM) it prints one plain
  // line on stderr and returns 1 instead; when the display named cannot be
  // opened (no server answers, no platform support for it) it prints one
  // plain line and ends the program with status 1.
  int Run(int argc, char** argv);

  // The application object, or null when none exists.
  static Application* Instance();

 private:
  std::string desktopId_;
};
