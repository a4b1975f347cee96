#pragma once

// A dialog built from a DialogTemplate: the base of every window of the
// program. Derived classes override the virtual operations below and bind
// their handlers in their constructor (MapClicked, MapKillFocus).
//
// Life: construction builds nothing. Create() (or DoModal(), which calls
// it) builds the window and its controls from the layout, runs
// OnInitDialog() and shows the window; when OnInitDialog() returns true the
// focus goes to the first tab stop, an edit box with its whole text
// selected. EndDialog() closes the window; the widgets stay until the
// Dialog object is destroyed.
//
// Keys: every key press addressed to the dialog or one of its controls is
// first offered to PreTranslateMessage. Then Enter presses the default
// button (or the focused push button; a multi-line box takes Enter and does
// nothing with it), Escape and the window's close button run OnCancel(),
// Tab walks the tab stops in layout order, Alt+<letter> presses the button
// with that mnemonic, F1 runs OnHelp() and Alt+Space opens the system menu.
//
// Buttons: a click on push button N runs the handler mapped to N; with none
// mapped, button 1 runs OnOK() and button 2 OnCancel().
//
// Focus: when an edit box loses the keyboard focus (Tab, a click, SetFocus,
// the window losing activation) its kill-focus handler runs at once, inside
// whatever moved the focus. None is delivered while a failed exchange shows
// its message and moves the focus, nor once the dialog is ending. A
// single-line box that gets the focus back because its window is active
// again has its whole text selected.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/window/data_exchange.h"
#include "ui/window/dialog_template.h"
#include "ui/window/dialog_units.h"
#include "ui/window/icon.h"
#include "ui/window/key_message.h"
#include "ui/window/kill_focus_guard.h"
#include "ui/window/system_menu.h"
#include "ui/window/task.h"
#include "ui/window/window_handle.h"

class PaintContext;
class QWidget;
class DialogWidget;
class TaskRunner;

// Results of a modal run.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Control numbers of the standard buttons.
inline constexpr int kIdOkButton = 1;
inline constexpr int kIdCancelButton = 2;

struct ClientSize {
  int width;
  int height;
};

class Dialog {
 public:
  explicit Dialog(const DialogTemplate& layout, Dialog* parent = nullptr);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Builds and shows the window without a modal loop (tests drive it this
  // way); false when it is already built.
  bool Create();
  // Runs the dialog modally (building it first) and returns the result
  // given to EndDialog. While it runs, the program's other windows take no
  // keys or clicks, and the activation stays with it.
  int DoModal();
  void EndDialog(int result);
  bool IsOpen() const;  // built, and EndDialog not yet called
  int Result() const;

  // Runs DoDataExchange in one direction: save = true reads the boxes into
  // the members, false writes the members into the boxes.
  ExchangeResult UpdateData(bool save = true);

  // --- Overridables -------------------------------------------------------
  virtual void DoDataExchange(DataExchange& dx);
  // The base runs the first exchange towards the boxes; returns true.
  virtual bool OnInitDialog();
  // Sees every key press addressed to the dialog or its controls before it
  // is dispatched. Consume() the message to keep the key from going on;
  // return the base's result (true when the message has been consumed).
  virtual bool PreTranslateMessage(KeyMessage& message);
  // OK: exchange from the boxes, then EndDialog(kIdOk) when it succeeded.
  virtual void OnOK();
  // Cancel: EndDialog(kIdCancel), no exchange.
  virtual void OnCancel();
  // A command of the system menu; the base passes it to DefaultSysCommand.
  virtual void OnSysCommand(int id, long param);
  // Painting of the client area; the base paints nothing (the background
  // and the controls are painted by the toolkit).
  virtual void OnPaint(PaintContext& context);
  // The help command (F1); the base hands it to the application.
  virtual void OnHelp();

  // --- Services for derived classes ---------------------------------------
  // The standard handling of a system command: restore, move (interactive),
  // size (by the arrow keys until Enter or Escape), minimise, maximise,
  // close (as OnCancel). Size and maximise do nothing for a layout without
  // a sizing border or maximise box. Other commands are ignored.
  void DefaultSysCommand(int id, long param);

  // The dialog's system menu, to edit in OnInitDialog. Never null.
  SystemMenu* GetSystemMenu();
  // Opens the system menu as a popup near the top-left corner (Alt+Space)
  // or at (x, y) in client pixels (a right click). Does not block: a chosen
  // item arrives later at OnSysCommand.
  void PopupSystemMenu();
  void PopupSystemMenuAt(int x, int y);

  // The window's icons: big (true) for the task switcher, small (false) for
  // the title bar. The same Icon may be given for both.
  void SetIcon(const Icon& icon, bool big);

  // The window with the keyboard focus, anywhere in the program.
  WindowHandle GetFocus() const;
  // The window of control `number` (null when there is none).
  WindowHandle GetDlgItem(int number) const;
  // Replaces the text of static text `number` ('&' shown as is); nothing
  // when there is no such control.
  void SetDlgItemText(int number, const std::string& utf8);

  // For a layout with a sizing border, from OnInitDialog: the window opens
  // at this size (dialog units), or smaller where the available area of the
  // screen it opens on holds less, its frame included.
  void FitToScreen(int widthUnits, int heightUnits);

  bool IsIconic() const;          // minimised
  ClientSize GetClientRect() const;  // client area in pixels
  static int SystemIconWidth();   // size of a big icon in pixels
  static int SystemIconHeight();

  const DialogTemplate& Layout() const { return layout_; }
  const std::string& Caption() const { return layout_.caption; }
  DialogBaseUnits BaseUnits() const;

  // The toolkit window (null before Create), for the layer and for tests.
  QWidget* Window() const;
  // The widget of control `number` (null when there is none).
  QWidget* ControlWidget(int number) const;

  KillFocusGuard& FocusGuard() { return guard_; }

  // Long work off the window's thread (ui/window/task.h), one task at a
  // time: false, and nothing started, while one runs or before Create.
  // While it runs the dialog is busy: its window paints, moves and resizes,
  // but takes no key, click, drop or menu, and no button or kill-focus
  // handler runs (nothing is kept for later); from 0.2 s on the cursor
  // shows it. Escape cancels the task, and so does the dialog's end (its
  // close button), before the window goes.
  bool RunTask(DialogTask task);
  bool TaskRunning() const;

 protected:
  // Handlers for a click on push button `number` and for edit box `number`
  // losing the focus. A later mapping of the same number replaces the
  // earlier one.
  void MapClicked(int number, std::function<void()> handler);
  void MapKillFocus(int number, std::function<void()> handler);

  template <class D>
  void MapClicked(int number, void (D::*handler)()) {
    D* self = static_cast<D*>(this);
    MapClicked(number, std::function<void()>([self, handler] { (self->*handler)(); }));
  }
  template <class D>
  void MapKillFocus(int number, void (D::*handler)()) {
    D* self = static_cast<D*>(this);
    MapKillFocus(number, std::function<void()>([self, handler] { (self->*handler)(); }));
  }

 private:
  friend class DialogWidget;
  friend class DataExchange;
  friend class EditBox;

  void Build();
  bool CreateWindow(bool modal);
  void DeliverClicked(int number);
  void DeliverKillFocus(int number);
  bool OfferKey(KeyMessage& message);

  const DialogTemplate& layout_;
  Dialog* parent_;
  std::unique_ptr<TaskRunner> tasks_;
  DialogWidget* widget_ = nullptr;  // owned; deleted with the dialog
  SystemMenu systemMenu_;
  Icon bigIcon_;
  Icon smallIcon_;
  KillFocusGuard guard_;
  std::map<int, std::function<void()>> clicked_;
  std::map<int, std::function<void()>> killFocus_;
  bool ending_ = false;
  int result_ = 0;
  unsigned long failedExchanges_ = 0;  // saving exchanges that failed so far
};

// Test hook for modal runs: when set, every DoModal shows its dialog, calls
// the hook with it inside the modal loop, and then ends the dialog with
// kIdCancel if the hook left it open. So a test never waits on a modal
// window. Returns the previous hook; an empty hook restores plain runs.
using ModalRunHook = std::function<void(Dialog&)>;
ModalRunHook SetModalRunHook(ModalRunHook hook);
