#pragma once

// Helpers for tests that drive dialogs of the window layer on Qt's
// offscreen platform. Keys and clicks go the way the keyboard and the mouse
// go (through the dialog's window, so mnemonics and shortcuts work), and
// nothing here ever waits on a modal window. Each of them returns once the
// task it started (Dialog::RunTask) has been delivered, unless a WorkerGate
// is holding workers.
//
// Link `qrv_window_testing`: it also provides main(), which creates the
// QApplication (offscreen unless QT_QPA_PLATFORM says otherwise) and runs
// GoogleTest.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/window/clipboard_source.h"
#include "ui/window/dialog.h"
#include "ui/window/key_message.h"
#include "ui/window/message_box.h"
#include "ui/window/task.h"

namespace window_testing {

enum Modifier : unsigned {
  kNoModifier = 0,
  kShift = 1u << 0,
  kAlt = 1u << 1,
  kControl = 1u << 2,
};

// Builds and shows `dialog` without a modal loop and waits until its
// window is active (so focus changes send their notifications).
bool Open(Dialog& dialog);
// Makes the dialog's window the active one again (after a modal run).
void Activate(Dialog& dialog);

// A key press and release sent to the window with the focus inside
// `dialog` (its focus widget, or the dialog itself).
void PressKey(Dialog& dialog, Key key, unsigned modifiers = kNoModifier);
// The same for any key by its toolkit key code (Qt::Key_A, ...).
void PressKeyCode(Dialog& dialog, int qtKey, unsigned modifiers = kNoModifier);
// `count` presses of a held key (the first one plus count - 1 repeats),
// then the release.
void HoldKey(Dialog& dialog, Key key, int count, unsigned modifiers = kNoModifier);
// Types the UTF-8 text into the focused widget, one character per key.
void TypeText(Dialog& dialog, const std::string& utf8);
// Focuses box `number` by a click, selects all and types `utf8` over it.
void ReplaceText(Dialog& dialog, int number, const std::string& utf8);

// A left click in the middle of control `number` (focus moves as a click
// moves it; a push button is pressed).
void Click(Dialog& dialog, int number);
// A right click on the dialog at (x, y), client pixels.
void RightClick(Dialog& dialog, int x, int y);
// A right click in the middle of control `number` as the mouse makes it:
// the press goes to the control and moves the focus there, as a left click
// would, then the control is asked for its menu.
void RightClickControl(Dialog& dialog, int number);

// The number of the control with the keyboard focus; kNoControlNumber when
// the focus is on the dialog itself or outside it.
int FocusedControl(const Dialog& dialog);
std::string ControlText(const Dialog& dialog, int number);
// The selected part of an edit box's text, UTF-8.
std::string SelectedText(const Dialog& dialog, int number);

void ProcessEvents();
// Processes events until the dialog's task has been delivered or cancelled.
void WaitForTask(Dialog& dialog);

// Holds the worker of every task started while it lives at the start of
// its work, until Open() or the task's cancel; restores the previous hook
// and opens when destroyed. Meanwhile the driving helpers do not wait for
// tasks, so a test acts while one runs.
class WorkerGate {
 public:
  WorkerGate();
  ~WorkerGate();
  WorkerGate(const WorkerGate&) = delete;
  WorkerGate& operator=(const WorkerGate&) = delete;

  // Until `count` workers in all have reached the gate; false after 10 s.
  bool WaitEntered(int count = 1);
  // Until `count` workers in all are past their work, their results on the
  // way to the window's thread; false after 10 s.
  bool WaitLeft(int count = 1);
  void Open();
  int Entered() const;

 private:
  struct State {
    std::atomic<int> entered{0};
    std::atomic<int> left{0};
    std::atomic<bool> open{false};
  };
  std::shared_ptr<State> state_;
  TaskWorkerHook previous_;
};

// Records every message box instead of showing it; restores the previous
// handler when destroyed. `onMessage`, when set, runs inside the box's
// call (to act while the box would be open).
class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  std::vector<MessageBoxRequest> messages;
  std::function<void(const MessageBoxRequest&)> onMessage;

 private:
  MessageBoxHandler previous_;
};

// Ends every modal run at once (after `inside`, when set, has looked at the
// dialog) and records the layouts that were run; restores the previous hook
// when destroyed.
class ModalRunRecorder {
 public:
  ModalRunRecorder();
  ~ModalRunRecorder();
  ModalRunRecorder(const ModalRunRecorder&) = delete;
  ModalRunRecorder& operator=(const ModalRunRecorder&) = delete;

  std::vector<int> resources;  // DialogTemplate::resource of each run
  std::function<void(Dialog&)> inside;

 private:
  ModalRunHook previous_;
};

// The open popup menu (the system menu): item texts ("" for a separator),
// whether it is open, choosing an item by its text, closing it.
bool PopupMenuOpen();
std::vector<std::string> PopupMenuItems();
// The enabled items of the open popup menu, by text.
std::vector<std::string> EnabledPopupMenuItems();
// The check items of the open popup menu that show their check mark.
std::vector<std::string> CheckedPopupMenuItems();
// Chooses by a mouse click on the item in the open menu; false when there
// is no such item or it is disabled.
bool ChoosePopupMenuItem(const std::string& text);
// A key press and release sent to the open popup menu (an item's mnemonic
// letter, Return, Escape); false when no menu is open.
bool PressPopupMenuKey(int qtKey);
void ClosePopupMenus();

// Stands in for the system's clipboard while it lives: each read (on the
// paste's worker) gives `answer`.
class ClipboardStandIn : public ClipboardSource {
 public:
  explicit ClipboardStandIn(ClipboardReading answer);
  ~ClipboardStandIn() override;
  ClipboardStandIn(const ClipboardStandIn&) = delete;
  ClipboardStandIn& operator=(const ClipboardStandIn&) = delete;

  ClipboardReading ReadText(std::size_t limit, const std::function<bool()>& cancelled) override;

  std::atomic<int> reads{0};
  std::atomic<std::size_t> limit{0};  // of the last read

 private:
  ClipboardReading answer_;
  ClipboardSource* previous_;
};

}  // namespace window_testing
