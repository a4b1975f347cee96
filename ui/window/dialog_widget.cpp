#include "ui/window/dialog_widget.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "ui/window/anchored_layout.h"
#include "ui/window/clipboard.h"
#include "ui/window/paint_context.h"

// --- Modal runs -----------------------------------------------------------

bool BlockedByModalWindow(const QWidget* widget) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || widget == nullptr) return false;
  const QWidget* window = widget->window();
  // A popup belongs to whatever opened it; nothing beneath a modal window
  // can open one.
  if (window->windowType() == Qt::Popup) return false;
  // The modal window itself and the windows it owns take input.
  for (const QWidget* w = window; w != nullptr;
       w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr) {
    if (w == modal) return false;
  }
  return true;
}

bool IsCommandInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

QWidget* InputTarget(QObject* object) {
  if (object->isWidgetType()) return static_cast<QWidget*>(object);
  QObject* parent = object->parent();
  return parent != nullptr && parent->isWidgetType() ? static_cast<QWidget*>(parent) : nullptr;
}

namespace {

// Keeps every window beneath an open modal window (a dialog's modal run, a
// message box) from taking keys, mnemonics, clicks or typed text, also when
// the window system makes one of them the active window (some window
// managers activate the owner of a message box that has just closed); the
// activation is handed back to the modal window then.
class ModalInputFilter : public QObject {
 public:
  using QObject::QObject;

  static void Install() {
    static QPointer<ModalInputFilter> filter;
    if (filter == nullptr && qApp != nullptr) {
      filter = new ModalInputFilter(qApp);
      qApp->installEventFilter(filter);
    }
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (IsCommandInput(event->type()) || event->type() == QEvent::Wheel)
      return BlockedByModalWindow(InputTarget(object));
    switch (event->type()) {
      case QEvent::WindowActivate: {
        QWidget* widget = InputTarget(object);
        if (widget == nullptr || !widget->isWindow() || !BlockedByModalWindow(widget)) return false;
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        QTimer::singleShot(0, modal, [modal] {
          if (modal != nullptr && modal->isVisible()) {
            modal->raise();
            modal->activateWindow();
          }
        });
        return false;
      }
      default:
        return false;
    }
  }
};

}  // namespace

// --- Controls -------------------------------------------------------------

bool ControlLink::OfferKey(QWidget* self, QEvent* event) {
  if (event->type() != QEvent::KeyPress || owner_ == nullptr) return false;
  owner_->MarkUnhandled(nullptr);
  auto* key = static_cast<QKeyEvent*>(event);
  if (owner_->OfferKey(self, key)) return true;
  // Shift+F10 is the keyboard's context menu where there is no Menu key: it
  // opens the control's menu where the Menu key would, at the caret.
  if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
    QPoint at = self->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (!self->rect().contains(at)) at = self->rect().center();  // caret scrolled out of view
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, self->mapToGlobal(at),
                           key->modifiers());
    QApplication::sendEvent(self, &menu);
    key->accept();
    return true;
  }
  return false;
}

void ControlLink::MarkUnhandled(QEvent* event) {
  // A key press that the control ignored goes on to the dialog; the dialog
  // must not offer it a second time.
  if (owner_ != nullptr && event->type() == QEvent::KeyPress && !event->isAccepted())
    owner_->MarkUnhandled(event);
}

void ControlLink::FocusIn(QWidget* self, Qt::FocusReason reason) {
  // Opening and closing a popup menu does not move the focus for us. Nor
  // does a window beneath a modal one that is activated for a moment: its
  // box is not taking input, and owes no kill-focus when the activation
  // goes back to the modal window.
  if (owner_ == nullptr || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
    return;
  if (BlockedByModalWindow(self)) return;
  owner_->NoteFocusIn(self);
}

void ControlLink::FocusOut(QWidget* self, Qt::FocusReason reason) {
  if (owner_ == nullptr || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
    return;
  if (reason == Qt::ActiveWindowFocusReason) {
    // Some platforms make a popup menu the active window; the focus has not
    // left for another window then.
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->windowType() == Qt::Popup) return;
  }
  owner_->NoteFocusOut(self);
}

bool ControlLink::MenuRefused(QWidget* self, const QContextMenuEvent* event) {
  return event->reason() == QContextMenuEvent::Mouse && owner_ != nullptr &&
         owner_->TakeRefusedFocus(self);
}

// --- The edit boxes' own menu ---------------------------------------------

namespace {

// What the edit menu needs of a box, for single-line and multi-line boxes.
struct EditMenuTarget {
  bool readOnly;
  bool undoAvailable;
  bool hasSelection;
  bool allSelected;
  bool empty;
  std::function<void()> undo, cut, copy, paste, erase, selectAll;
};

// The mnemonic letter of a menu text ("コピー(&C)": 'C'), upper case; 0 for none.
char Mnemonic(const std::string& text) {
  const std::size_t amp = text.find('&');
  if (amp == std::string::npos || amp + 1 >= text.size()) return 0;
  const char c = text[amp + 1];
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// The text without its mnemonic: "コピー(&C)" becomes "コピー".
std::string WithoutMnemonic(const std::string& text) {
  const std::size_t amp = text.find('&');
  if (amp == std::string::npos) return text;
  if (amp > 0 && text[amp - 1] == '(' && amp + 2 < text.size() && text[amp + 2] == ')') {
    return text.substr(0, amp - 1) + text.substr(amp + 3);
  }
  return text.substr(0, amp) + text.substr(amp + 1);
}

// The right-click menu of an edit box, in the program's language: undo,
// cut, copy, paste, delete, select all, each enabled when it can act.
void PopupEditMenu(QWidget* box, const std::vector<MenuCommand>& commands,
                   const EditMenuTarget& t, const QPoint& globalPos) {
  auto* menu = new QMenu(box);
  menu->setObjectName(QStringLiteral("editMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The program's own commands run after the menu has handled the click, so
  // that a message box they open is not run from inside the menu.
  QPointer<QWidget> owner = box;
  for (const MenuCommand& command : commands) {
    QAction* action = menu->addAction(QString::fromStdString(command.text));
    action->setEnabled(!command.enabled || command.enabled());
    if (command.checked) {
      action->setCheckable(true);
      action->setChecked(command.checked());
    }
    QObject::connect(action, &QAction::triggered, menu, [owner, run = command.run] {
      QTimer::singleShot(0, owner, [owner, run] {
        if (owner != nullptr && run) run();
      });
    });
  }
  if (!commands.empty()) menu->addSeparator();
  // The box's own items give way to the program's: an item with the same
  // label is left out (the program's undo stands for the box's), and one
  // whose letter a program item has takes another, the first free one of its
  // command's English name or else of the alphabet, so that every item has
  // a letter and each letter chooses one item.
  static const struct {
    const char* text;
    const char* letters;
  } kBoxItems[] = {{"元に戻す(&U)", "UNDO"}, {"切り取り(&T)", "CUT"},  {"コピー(&C)", "COPY"},
                   {"貼り付け(&P)", "PASTE"}, {"削除(&D)", "DELETE"}, {"すべて選択(&A)", "SELECTALL"}};
  std::string taken;
  for (const MenuCommand& command : commands) taken += Mnemonic(command.text);
  for (const auto& item : kBoxItems) {
    if (taken.find(Mnemonic(item.text)) == std::string::npos) taken += Mnemonic(item.text);
  }
  const auto add = [menu, &commands, &taken](const char* text, bool enabled,
                                              const std::function<void()>& run) {
    std::string label = text;
    const auto clashes = [&label](const MenuCommand& command) {
      return Mnemonic(command.text) == Mnemonic(label);
    };
    for (const MenuCommand& command : commands)
      if (command.text == label) return false;
    if (std::any_of(commands.begin(), commands.end(), clashes)) {
      std::string letters;
      for (const auto& item : kBoxItems)
        if (label == item.text) letters = item.letters;
      letters += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
      const std::size_t free = letters.find_first_not_of(taken);
      label = WithoutMnemonic(label);
      if (free != std::string::npos) {
        taken += letters[free];
        label += std::string("(&") + letters[free] + ")";
      }
    }
    QAction* action = menu->addAction(QString::fromStdString(label));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, menu, [run] { run(); });
    return true;
  };
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  // Another program's text on X11 would be fetched and converted whole
  // just to see that it is not empty (a huge one would take all memory):
  // that it is text is enough there.
  const bool foreign = ClipboardIsForeignX11();
  const bool canPaste =
      clip != nullptr && clip->hasText() && (foreign || !clip->text().isEmpty());
  const bool editable = !t.readOnly;
  // A read-only box has nothing of its own to take back.
  if (editable && add("元に戻す(&U)", t.undoAvailable, t.undo)) menu->addSeparator();
  add("切り取り(&T)", editable && t.hasSelection, t.cut);
  add("コピー(&C)", t.hasSelection, t.copy);
  add("貼り付け(&P)", editable && canPaste, t.paste);
  add("削除(&D)", editable && t.hasSelection, t.erase);
  menu->addSeparator();
  add("すべて選択(&A)", !t.empty && !t.allSelected, t.selectAll);
  menu->popup(globalPos);
}

}  // namespace

void LineEditControl::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (MenuRefused(this, event)) return;
  EditMenuTarget t;
  t.readOnly = isReadOnly();
  t.undoAvailable = isUndoAvailable();
  t.hasSelection = hasSelectedText();
  t.allSelected = t.hasSelection && selectedText() == text();
  t.empty = text().isEmpty();
  QPointer<LineEditControl> self = this;
  const auto on = [self](void (QLineEdit::*op)()) {
    return [self, op] {
      if (self != nullptr) (self->*op)();
    };
  };
  t.undo = on(&QLineEdit::undo);
  t.cut = on(&QLineEdit::cut);
  t.copy = [self] {
    if (self != nullptr) self->copy();
  };
  t.paste = on(&QLineEdit::paste);
  t.erase = on(&QLineEdit::del);
  t.selectAll = on(&QLineEdit::selectAll);
  PopupEditMenu(this, menuCommands, t, event->globalPos());
}

LineEditControl::LineEditControl(DialogWidget* owner, int number)
    : QLineEdit(owner), ControlLink(owner, number) {
  connect(this, &QLineEdit::textEdited, this, [this] { modifiedByUser = true; });
}

bool LineEditControl::event(QEvent* event) {
  if (OfferKey(this, event)) return true;
  const bool result = QLineEdit::event(event);
  MarkUnhandled(event);
  return result;
}

void LineEditControl::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // The window coming back to the front gives the focus back to this box:
  // the next key typed replaces its text rather than being appended to it.
  if (event->reason() == Qt::ActiveWindowFocusReason) SelectWholeText(this);
  FocusIn(this, event->reason());
}

void LineEditControl::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  FocusOut(this, event->reason());
}

TextBoxControl::TextBoxControl(DialogWidget* owner, int number, bool wantReturn)
    : QPlainTextEdit(owner), ControlLink(owner, number), wantReturn_(wantReturn) {
  connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    if (removed != 0 || added != 0) modifiedByUser = true;
  });
}

void TextBoxControl::ReplaceLine(int index, const QString& text) {
  if (index < 0) return;
  const QTextBlock block = document()->findBlockByNumber(index);
  if (!block.isValid()) return;
  QScrollBar* v = verticalScrollBar();
  QScrollBar* h = horizontalScrollBar();
  const int top = v->value();
  const int left = h->value();
  const bool modified = modifiedByUser;
  // Only the characters that differ are replaced: an edit that stays
  // inside the line is laid out as that line alone, while a longer one
  // would also drop the layouts of the lines it seems to reach.
  const QString old = block.text();
  const qsizetype shorter = std::min(old.size(), text.size());
  qsizetype head = 0;
  while (head < shorter && old[head] == text[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
    ++tail;
  if (head == old.size() && head == text.size()) return;
  // The line is laid out once and drawn from that layout: without the
  // cache its glyphs would be shaped again at every paint.
  block.layout()->setCacheEnabled(true);
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  const QSizeF size = layout->documentSize();
  {
    // The plain-text layout may ask for a repaint of the whole view after a
    // change; held back here, and only the line's own rectangle repainted.
    const QSignalBlocker quiet(layout);
    QTextCursor cursor(block);
    // One edit: the line is laid out once, not once emptied and again filled.
    cursor.beginEditBlock();
    const int start = block.position();
    cursor.setPosition(start + static_cast<int>(head));
    cursor.setPosition(start + static_cast<int>(old.size() - tail), QTextCursor::KeepAnchor);
    cursor.insertText(text.mid(head, text.size() - tail - head));
    cursor.endEditBlock();
  }
  // A longer line may widen the text: the scroll bars learn of it.
  if (layout->documentSize() != size) emit layout->documentSizeChanged(layout->documentSize());
  v->setValue(top);
  h->setValue(left);
  const QRectF line = blockBoundingGeometry(block).translated(contentOffset());
  viewport()->update(line.toAlignedRect().adjusted(0, 0, 1, 1));
  modifiedByUser = modified;
}

bool TextBoxControl::event(QEvent* event) {
  if (OfferKey(this, event)) return true;
  const bool result = QPlainTextEdit::event(event);
  MarkUnhandled(event);
  return result;
}

void TextBoxControl::keyPressEvent(QKeyEvent* event) {
  if (wantReturn_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    // The box takes Enter for itself; read-only, it does nothing with it.
    if (!isReadOnly()) QPlainTextEdit::keyPressEvent(event);
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TextBoxControl::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (MenuRefused(this, event)) return;
  const QTextCursor cursor = textCursor();
  EditMenuTarget t;
  t.readOnly = isReadOnly();
  t.undoAvailable = document()->isUndoAvailable();
  t.hasSelection = cursor.hasSelection();
  t.empty = document()->isEmpty();
  t.allSelected = t.hasSelection && cursor.selectionStart() == 0 &&
                  cursor.selectionEnd() == document()->characterCount() - 1;
  QPointer<TextBoxControl> self = this;
  const auto on = [self](void (QPlainTextEdit::*op)()) {
    return [self, op] {
      if (self != nullptr) (self->*op)();
    };
  };
  t.undo = on(&QPlainTextEdit::undo);
  t.cut = on(&QPlainTextEdit::cut);
  t.copy = on(&QPlainTextEdit::copy);
  t.paste = on(&QPlainTextEdit::paste);
  t.erase = [self] {
    if (self == nullptr) return;
    QTextCursor c = self->textCursor();
    c.removeSelectedText();
    self->setTextCursor(c);
  };
  t.selectAll = on(&QPlainTextEdit::selectAll);
  PopupEditMenu(this, menuCommands, t, event->globalPos());
}

void TextBoxControl::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  FocusIn(this, event->reason());
}

void TextBoxControl::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  FocusOut(this, event->reason());
}

ButtonControl::ButtonControl(DialogWidget* owner, int number)
    : QPushButton(owner), ControlLink(owner, number) {}

bool ButtonControl::event(QEvent* event) {
  if (OfferKey(this, event)) return true;
  if (event->type() == QEvent::Shortcut) {
    // A mnemonic: take the focus as a click would, then press at once
    // rather than after the toolkit's animation delay.
    if (focusPolicy() != Qt::NoFocus) {
      setFocus(Qt::ShortcutFocusReason);
      // The box that lost the focus may have refused it (a failed exchange
      // puts the focus back there): then the press is dropped.
      if (FocusRefused()) return true;
    }
    if (isEnabled()) click();
    return true;
  }
  const bool result = QPushButton::event(event);
  MarkUnhandled(event);
  return result;
}

bool ButtonControl::FocusRefused() {
  if (window()->focusWidget() != this) return true;
  return owner_ != nullptr && owner_->TakeRefusedFocus(this);
}

void ButtonControl::mousePressEvent(QMouseEvent* event) {
  // The click has already moved the focus here, running the kill-focus of
  // the box that had it. When that put the focus back on the box (its
  // exchange failed), the press is dropped, so one click shows one message.
  if (event->button() == Qt::LeftButton && (focusPolicy() & Qt::ClickFocus) && FocusRefused()) {
    event->accept();
    return;
  }
  QPushButton::mousePressEvent(event);
}

// --- Key messages ---------------------------------------------------------

KeyMessage KeyMessageFromEvent(const QKeyEvent& event, int targetControl) {
  KeyMessage m;
  m.code = event.key();
  switch (event.key()) {
    case Qt::Key_Up: m.key = Key::Up; break;
    case Qt::Key_Down: m.key = Key::Down; break;
    case Qt::Key_Left: m.key = Key::Left; break;
    case Qt::Key_Right: m.key = Key::Right; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: m.key = Key::Return; break;
    case Qt::Key_Escape: m.key = Key::Escape; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: m.key = Key::Tab; break;
    case Qt::Key_Space: m.key = Key::Space; break;
    case Qt::Key_F1: m.key = Key::F1; break;
    case Qt::Key_F6: m.key = Key::F6; break;
    case Qt::Key_Insert: m.key = Key::Insert; break;
    default: m.key = Key::Other; break;
  }
  if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) m.letter = char('A' + (event.key() - Qt::Key_A));
  const Qt::KeyboardModifiers mods = event.modifiers();
  m.shift = (mods & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
  m.alt = (mods & Qt::AltModifier) != 0;
  m.control = (mods & Qt::ControlModifier) != 0;
  m.autoRepeat = event.isAutoRepeat();
  m.targetControl = targetControl;
  return m;
}

// --- The dialog window ----------------------------------------------------

DialogWidget::DialogWidget(Dialog* dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
  ModalInputFilter::Install();
}

DialogWidget::~DialogWidget() {
  if (dialog_ != nullptr) dialog_->widget_ = nullptr;
  dialog_ = nullptr;
  // The base class hides the window and deletes the controls after this
  // body; keep them from calling back into a half-destroyed dialog.
  for (const Placed& placed : controls_) {
    if (auto* link = dynamic_cast<ControlLink*>(placed.widget)) link->Detach();
  }
}

void DialogWidget::AddControl(QWidget* control, int number, const ControlAnchor& anchor) {
  controls_.push_back({number, control, control->geometry(), anchor});
}

QWidget* DialogWidget::Control(int number) const {
  if (number == kNoControlNumber) return nullptr;
  for (const Placed& placed : controls_)
    if (placed.number == number) return placed.widget;
  return nullptr;
}

void DialogWidget::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!layoutSize.isValid()) return;
  const int dx = width() - layoutSize.width();
  const int dy = height() - layoutSize.height();
  for (const Placed& placed : controls_) {
    const QRect& b = placed.base;
    const PixelRect r =
        AnchoredRect({b.x(), b.y(), b.width(), b.height()}, placed.anchor, dx, dy);
    placed.widget->setGeometry(r.x, r.y, r.width, r.height);
  }
}

void DialogWidget::StartKeyboardSizing() {
  if (!sizingFrom_) sizingFrom_ = size();
}

void DialogWidget::SizeByKey(const QKeyEvent& event) {
  constexpr int kStep = 8;
  switch (event.key()) {
    case Qt::Key_Left: resize(width() - kStep, height()); break;
    case Qt::Key_Right: resize(width() + kStep, height()); break;
    case Qt::Key_Up: resize(width(), height() - kStep); break;
    case Qt::Key_Down: resize(width(), height() + kStep); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: sizingFrom_.reset(); break;
    case Qt::Key_Escape:
      resize(*sizingFrom_);
      sizingFrom_.reset();
      break;
    default: break;
  }
}

bool DialogWidget::OfferKey(QWidget* target, QKeyEvent* event) {
  if (sizingFrom_) {
    // Sizing by the keys takes every key until Enter or Escape ends it.
    SizeByKey(*event);
    event->accept();
    return true;
  }
  if (dialog_ == nullptr) return false;
  int number = kNoControlNumber;
  if (auto* link = dynamic_cast<ControlLink*>(target)) number = link->Number();
  KeyMessage message = KeyMessageFromEvent(*event, number);
  if (!dialog_->OfferKey(message)) return false;
  event->accept();
  return true;
}

bool DialogWidget::event(QEvent* event) {
  // A click or another window ends sizing by the keys, at the size reached.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::WindowDeactivate)
    sizingFrom_.reset();
  if (event->type() == QEvent::KeyPress) {
    const bool propagated = event == unhandled_;
    unhandled_ = nullptr;
    if (!propagated && OfferKey(this, static_cast<QKeyEvent*>(event))) return true;
  }
  return QDialog::event(event);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    if (dialog_ != nullptr) dialog_->OnHelp();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void DialogWidget::contextMenuEvent(QContextMenuEvent* event) {
  OpenSystemMenu(event->globalPos());
  event->accept();
}

void DialogWidget::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (dialog_ == nullptr) return;
  QPainter painter(this);
  PaintContext context(*this, painter);
  dialog_->OnPaint(context);
}

void DialogWidget::accept() {
  if (dialog_ != nullptr) dialog_->OnOK();
}

void DialogWidget::reject() {
  if (dialog_ != nullptr) dialog_->OnCancel();
  else QDialog::reject();
}

void DialogWidget::NoteFocusIn(QWidget* control) {
  ++focusEvents_;
  focusHolder_ = control;
}

void DialogWidget::NoteFocusOut(QWidget* control) {
  ++focusEvents_;
  refusedFocus_ = nullptr;
  if (focusHolder_ != control) return;  // never had the focus for us
  focusHolder_ = nullptr;
  auto* link = dynamic_cast<ControlLink*>(control);
  if (dialog_ == nullptr || link == nullptr) return;
  // The window the focus is going to; when the notification's exchange
  // fails, that window has been refused the focus.
  QPointer<QWidget> intended = QApplication::focusWidget();
  const unsigned long failuresBefore = dialog_->failedExchanges_;
  dialog_->DeliverKillFocus(link->Number());
  if (dialog_ != nullptr && dialog_->failedExchanges_ != failuresBefore) refusedFocus_ = intended;
}

bool DialogWidget::TakeRefusedFocus(QWidget* control) {
  if (refusedFocus_ != control) return false;
  refusedFocus_ = nullptr;
  return true;
}

void DialogWidget::MoveFocus(QWidget* target) {
  QPointer<QWidget> previous = focusHolder_;
  const unsigned long eventsBefore = focusEvents_;
  target->setFocus(Qt::OtherFocusReason);
  // In an active window the toolkit has sent the focus-out already (and a
  // handler may have moved the focus again meanwhile). In an inactive one it
  // only records the new focus child and sends nothing; report the loss here.
  if (focusEvents_ == eventsBefore && previous != nullptr && previous != target &&
      focusHolder_ == previous) {
    NoteFocusOut(previous);
  }
}

void DialogWidget::OpenSystemMenu(const QPoint& globalPos) {
  if (dialog_ == nullptr) return;
  // One menu at a time, rebuilt from the items at each opening. The last
  // one is deleted only here (or with the dialog): never while its own
  // handling of a click or key may still be on the stack.
  if (systemMenu_ != nullptr) systemMenu_->deleteLater();
  auto* menu = new QMenu(this);
  systemMenu_ = menu;
  menu->setObjectName(QStringLiteral("systemMenu"));
  const bool minimized = isMinimized();
  const bool maximized = isMaximized();
  const DialogTemplate& layout = dialog_->Layout();
  for (const SystemMenuItem& item : dialog_->GetSystemMenu()->Items()) {
    if (item.separator) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromStdString(item.text));
    action->setData(item.command);
    if (item.checkable) {
      action->setCheckable(true);
      action->setChecked(item.checked);
    }
    switch (item.command) {
      case kSysCommandRestore: action->setEnabled(minimized || maximized); break;
      case kSysCommandMove: action->setEnabled(!minimized && !maximized); break;
      case kSysCommandSize:
        action->setEnabled(!minimized && !maximized && layout.sizingBorder);
        break;
      case kSysCommandMinimize: action->setEnabled(!minimized && layout.minimizeBox); break;
      case kSysCommandMaximize:
        action->setEnabled(!minimized && !maximized && layout.maximizeBox);
        break;
      default: break;
    }
  }
  QPointer<DialogWidget> self = this;
  connect(menu, &QMenu::triggered, this, [self](QAction* action) {
    // The command is posted and runs once the menu has finished with the
    // click or key that chose it: a command may run a modal box, whose
    // loop must not run inside the menu's own event handling.
    const int command = action->data().toInt();
    QTimer::singleShot(0, self, [self, command] {
      if (self != nullptr && self->dialog_ != nullptr) self->dialog_->OnSysCommand(command, 0);
    });
  });
  menu->popup(globalPos);
}
