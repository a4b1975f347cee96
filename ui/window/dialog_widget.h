#pragma once

// Inside of the window layer: the Qt widgets that a Dialog is made of. Not
// for use outside ui/window/ and its tests.

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <optional>
#include <vector>

#include "ui/window/dialog.h"
#include "ui/window/menu_command.h"

class QContextMenuEvent;
class QKeyEvent;

// The two images of an Icon.
class IconImages {
 public:
  QImage large;
  QImage small;
};

class DialogWidget;

// What every control of ours shares: its number, its dialog, and the hooks
// that offer key presses and report focus changes.
class ControlLink {
 public:
  ControlLink(DialogWidget* owner, int number) : owner_(owner), number_(number) {}
  int Number() const { return number_; }
  void Detach() { owner_ = nullptr; }

  // The program's own items of an edit box's right-click menu.
  std::vector<MenuCommand> menuCommands;
  // The program has named the control itself, in place of the layout.
  bool renamed = false;

 protected:
  // True when the key press has been consumed by the pre-translation.
  bool OfferKey(QWidget* self, QEvent* event);
  void MarkUnhandled(QEvent* event);
  void FocusIn(QWidget* self, Qt::FocusReason reason);
  void FocusOut(QWidget* self, Qt::FocusReason reason);
  // True when the right click that asks for this menu was refused the focus
  // (the box it left showed its message): no menu opens then.
  bool MenuRefused(QWidget* self, const QContextMenuEvent* event);

  DialogWidget* owner_;
  int number_;
};

class LineEditControl : public QLineEdit, public ControlLink {
 public:
  LineEditControl(DialogWidget* owner, int number);
  bool modifiedByUser = false;

 protected:
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

class TextBoxControl : public QPlainTextEdit, public ControlLink {
 public:
  TextBoxControl(DialogWidget* owner, int number, bool wantReturn);
  bool modifiedByUser = false;

  // EditBox::ReplaceLine: one block rewritten, laid out and repainted alone.
  void ReplaceLine(int index, const QString& text);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool wantReturn_;
};

class ButtonControl : public QPushButton, public ControlLink {
 public:
  ButtonControl(DialogWidget* owner, int number);

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // True when the focus move of this press did not end on the button (a
  // failed exchange of the box left behind took the focus back).
  bool FocusRefused();
};

class DialogWidget : public QDialog {
 public:
  DialogWidget(Dialog* dialog, QWidget* parent);
  ~DialogWidget() override;

  Dialog* Owner() const { return dialog_; }
  QWidget* Control(int number) const;

  // Moves the focus to `target` and makes sure the box that had it gets its
  // kill-focus notification before this returns, also when the toolkit
  // sends no focus events (a window that is not active).
  void MoveFocus(QWidget* target);

  // Hooks of the controls.
  bool OfferKey(QWidget* target, QKeyEvent* event);
  void MarkUnhandled(QEvent* event) { unhandled_ = event; }
  void NoteFocusIn(QWidget* control);
  void NoteFocusOut(QWidget* control);
  // True (once) when a focus move towards `control` was refused by a
  // failed exchange in the kill-focus of the box it left.
  bool TakeRefusedFocus(QWidget* control);

  void AddControl(QWidget* control, int number, const ControlAnchor& anchor = {});

  // Size from the system menu: until Enter (keep) or Escape (back to the
  // size it had), the arrow keys make the window wider, narrower, taller or
  // shorter by a step, and no key reaches the dialog.
  void StartKeyboardSizing();
  bool SizingByKeys() const { return sizingFrom_.has_value(); }
  void OpenSystemMenu(const QPoint& globalPos);

  QPointer<QWidget> firstTabStop;  // gets the focus when OnInitDialog returns true
  QSize layoutSize;                // the client size the controls' places were built for

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 public:
  void accept() override;
  void reject() override;

 private:
  Dialog* dialog_;
  // Each control, its number, its place at the layout's size and its anchor.
  struct Placed {
    int number;
    QWidget* widget;
    QRect base;
    ControlAnchor anchor;
  };
  std::vector<Placed> controls_;
  QPointer<QWidget> focusHolder_;  // edit box that has the focus and owes a kill-focus
  QEvent* unhandled_ = nullptr;    // key press on its way from a control to the dialog
  unsigned long focusEvents_ = 0;  // focus-in and focus-out events seen so far
  QPointer<QWidget> refusedFocus_;  // where the last focus move was meant to go, if refused
  QPointer<QWidget> systemMenu_;    // the last system menu opened
  std::optional<QSize> sizingFrom_;  // sizing by the keys, from this size

  void SizeByKey(const QKeyEvent& event);
};

// Keys, typed text, clicks and menus: what a window beneath a modal one, or
// a busy one, does not take.
bool IsCommandInput(QEvent::Type type);
// The widget an event is for: the object itself, or the widget that owns a
// shortcut object.
QWidget* InputTarget(QObject* object);

// True when a modal window other than the one of `widget` (or one above it)
// is open: the window of `widget` then takes no input.
bool BlockedByModalWindow(const QWidget* widget);

// Selects the whole text of an edit box without scrolling it (the caret
// goes to the end of the selection that is in view).
void SelectWholeText(QWidget* widget);

// Builds a key message from a toolkit key press.
KeyMessage KeyMessageFromEvent(const QKeyEvent& event, int targetControl);
