#pragma once

// The program's application object: one instance, built before main runs
// it. Run() starts the toolkit, calls InitInstance() once and ends: the
// program's whole life is inside InitInstance (typically one modal dialog),
// so no event loop follows it.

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

  // Starts the toolkit with the command line, runs InitInstance and returns
  // the exit status. Without a display (and without QT_QPA_PLATFORM) it
  // prints one plain line on stderr and returns 1 instead; when the display
  // named cannot be opened (no server answers, no platform support for it)
  // it prints one plain line and ends the program with status 1.
  int Run(int argc, char** argv);

  // The application object, or null when none exists.
  static Application* Instance();
};
