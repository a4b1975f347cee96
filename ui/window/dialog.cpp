/*
 * Turns a layout into a window with its controls, shows it modeless or runs it modal, and passes
 * its events on to the dialog's own handlers. Create and DoModal share CreateWindow, which builds
 * the widgets, lets OnInitDialog fill the boxes and only then shows the window. Clicks, focus
 * losses and keys come back through the Deliver and Offer methods, which look up a mapped handler
 * or call an On method. EndDialog stores the result and sets ending_, after which those entry
 * points do nothing. widget_ is null while there is no window, so methods that need one test it
 * first.
 */
#include "ui/window/dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include "ui/window/application.h"
#include "ui/window/dialog_widget.h"
#include "ui/window/paint_context.h"
#include "ui/window/task_runner.h"

namespace {

// Being local to the function, the hook is constructed on first use, whatever the order in which
// other static objects are set up.
ModalRunHook& ModalHook() {
  static ModalRunHook hook;
  return hook;
}

// The text of a static control: '&' marks a mnemonic (not shown), "&&" is
// one '&', unless the layout says the text has no prefix.
QString StaticText(const ControlTemplate& c) {
  const QString text = QString::fromStdString(c.text);
  if (c.style & kStyleNoPrefix) return text;
  QString shown;
  // A '&' is skipped and the character after it is taken as it is, so "&Copy" gives "Copy" and "A
  // && B" gives "A & B". A '&' at the very end has nothing to mark and stays.
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// Takes the first that exists: the layout's accessible name, the control's text without mnemonic
// marks, or "control 12" for a control numbered 12 that has neither. The result is therefore never
// left blank for want of a text.
QString AccessibleName(const ControlTemplate& c) {
  if (!c.accessibleName.empty()) return QString::fromStdString(c.accessibleName);
  if (!c.text.empty()) {
    ControlTemplate plain = c;
    plain.style &= ~kStyleNoPrefix;
    return StaticText(plain);
  }
  return QStringLiteral("control %1").arg(c.number);
}

}  // namespace

// Hands back the hook it replaces, so that a caller can restore it afterwards. An empty hook makes
// DoModal run without one.
ModalRunHook SetModalRunHook(ModalRunHook hook) {
  ModalRunHook previous = std::move(ModalHook());
  ModalHook() = std::move(hook);
  return previous;
}

Dialog::Dialog(const DialogTemplate& layout, Dialog* parent) : layout_(layout), parent_(parent) {}

Dialog::~Dialog() {
  // Set before anything is torn down: deleting the widget can move the focus, and DeliverKillFocus
  // must not run a handler on a half-destroyed dialog. The task runner was made with widget_, so
  // it goes before the widget does.
  ending_ = true;
  tasks_.reset();
  delete widget_;  // its destructor clears widget_
}

void Dialog::Build() {
  // Without a parent the dialog sits over the active window, as a modal box
  // of the program does; never over a popup menu, which is about to go.
  QWidget* parentWidget = parent_ != nullptr ? parent_->Window() : QApplication::activeWindow();
  // Climbs from a popup to the window of its parent, again and again for nested menus. A popup
  // without a parent ends the climb with null, and the dialog then has no owner.
  while (parentWidget != nullptr && parentWidget->windowType() == Qt::Popup)
    parentWidget = parentWidget->parentWidget() != nullptr
                       ? parentWidget->parentWidget()->window()
                       : nullptr;
  widget_ = new DialogWidget(this, parentWidget);
  DialogWidget* w = widget_;
  w->setObjectName(QString::number(layout_.resource));
  w->setWindowTitle(QString::fromStdString(layout_.caption));
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (layout_.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (layout_.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  w->setWindowFlags(flags);

  const DialogBaseUnits base = BaseUnits();
  // Set before the controls are created, so that they inherit it and the line height measured for
  // static texts below is that of the font really shown.
  QFont font(QString::fromStdString(DialogFontFamily(layout_.fontName)), layout_.pointSize);
  w->setFont(font);
  const QSize layoutSize(DialogUnitsToPixelsX(layout_.width, base),
                         DialogUnitsToPixelsY(layout_.height, base));
  // The layout's size is the opening size, and the least a sizing border
  // lets the window shrink to.
  if (layout_.sizingBorder) {
    w->setMinimumSize(layoutSize);
    w->resize(layoutSize);
  } else {
    w->setFixedSize(layoutSize);
  }
  w->layoutSize = layoutSize;

  // These lists are worked off after the loop, since stacking, tab order and buddies need the
  // other controls to exist. A static text may come before the box it labels.
  std::vector<QWidget*> focusable;
  std::vector<QWidget*> background;
  std::vector<std::pair<QLabel*, int>> labels;  // a static text and the box it labels
  for (const ControlTemplate& c : layout_.controls) {
    QWidget* control = nullptr;
    switch (c.kind) {
      case ControlKind::Edit:
        if (c.style & kStyleMultiLine) {
          auto* box = new TextBoxControl(w, c.number, (c.style & kStyleWantReturn) != 0);
          if (c.style & kStyleWordWrap) {
            box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
          } else {
            box->setLineWrapMode(QPlainTextEdit::NoWrap);
          }
          box->setReadOnly((c.style & kStyleReadOnly) != 0);
          // setReadOnly chooses interaction flags of its own, so these must follow it. Keyboard
          // selection lets the text of a read-only box be selected without a mouse.
          box->setTextInteractionFlags(
              (c.style & kStyleReadOnly)
                  ? (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)
                  : Qt::TextEditorInteraction);
          // Tab moves on to the next control instead of being typed into the text.
          box->setTabChangesFocus(true);
          box->setVerticalScrollBarPolicy((c.style & kStyleVScrollBar) ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAsNeeded);
          box->setHorizontalScrollBarPolicy((c.style & kStyleHScrollBar)
                                                ? Qt::ScrollBarAlwaysOn
                                                : Qt::ScrollBarAsNeeded);
          if (!(c.style & kStyleBorder)) box->setFrameShape(QFrame::NoFrame);
          box->setUndoRedoEnabled(false);
          if (c.style & kStyleUnshapedText) {
            QFont plain = box->font();
            plain.setStyleStrategy(QFont::PreferNoShaping);
            box->setFont(plain);
          }
          control = box;
        } else {
          auto* edit = new LineEditControl(w, c.number);
          edit->setReadOnly((c.style & kStyleReadOnly) != 0);
          edit->setFrame((c.style & kStyleBorder) != 0);
          control = edit;
        }
        // Without the tab stop style a control still takes the focus by a click, but Tab passes
        // over it, even though it is in the tab chain.
        control->setFocusPolicy((c.style & kStyleTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
        focusable.push_back(control);
        if ((c.style & kStyleTabStop) && w->firstTabStop == nullptr) w->firstTabStop = control;
        break;
      case ControlKind::PushButton:
      case ControlKind::DefaultPushButton: {
        auto* button = new ButtonControl(w, c.number);
        button->setText(QString::fromStdString(c.text));
        button->setAutoDefault(true);
        button->setDefault(c.kind == ControlKind::DefaultPushButton);
        button->setFocusPolicy((c.style & kStyleTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
        // The number is copied for the lambda because c lasts only for one turn of the loop. With
        // w as context, the connection ends when the window is destroyed.
        const int number = c.number;
        QObject::connect(button, &QPushButton::clicked, w, [this, number] {
          DeliverClicked(number);
        });
        control = button;
        focusable.push_back(control);
        if ((c.style & kStyleTabStop) && w->firstTabStop == nullptr) w->firstTabStop = control;
        break;
      }
      case ControlKind::StaticText: {
        auto* label = new QLabel(StaticText(c), w);
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
        if (c.style & kStyleCentered) align = Qt::AlignCenter;
        label->setAlignment(align);
        if (c.style & kStyleRaisedBorder) {
          label->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
          label->setLineWidth(2);
        }
        label->setTextFormat(Qt::PlainText);
        if (c.labelFor != kNoControlNumber) labels.emplace_back(label, c.labelFor);
        control = label;
        background.push_back(control);
        break;
      }
      case ControlKind::GroupBox: {
        auto* group = new QGroupBox(StaticText(c), w);
        control = group;
        background.push_back(control);
        break;
      }
      case ControlKind::Icon: {
        auto* label = new QLabel(w);
        const Icon icon = LoadIcon(c.iconResource);
        // An icon that does not load leaves an empty label, which still has its number and place.
        if (!icon.IsNull() && !icon.Images()->large.isNull())
          label->setPixmap(QPixmap::fromImage(icon.Images()->large));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        control = label;
        background.push_back(control);
        break;
      }
    }
    control->setObjectName(QString::number(c.number));
    control->setAccessibleName(AccessibleName(c));
    control->setGeometry(DialogUnitsToPixelsX(c.x, base), DialogUnitsToPixelsY(c.y, base),
                         DialogUnitsToPixelsX(c.width, base),
                         DialogUnitsToPixelsY(c.height, base));
    // An icon is a QLabel too; the test of the kind keeps it from being resized to a line of text.
    auto* label = c.kind == ControlKind::StaticText ? qobject_cast<QLabel*>(control) : nullptr;
    if (label != nullptr) {
      // The vertical unit counts the font's em, but a line of text is
      // ascent plus descent, which can be taller: a text one unit-line high
      // grows downwards until its line fits, so descenders are not cut off.
      const int line = label->fontMetrics().height() + 2 * label->frameWidth();
      // For example, with a font height of 16 a plain label 13 high grows to 16, and one with the
      // raised border, whose frame is 2 wide, to 16 + 2 * 2 = 20. A label that is already tall
      // enough keeps its height.
      if (label->height() < line) label->resize(label->width(), line);
    }
    w->AddControl(control, c.number, c.anchor);
  }
  // Frames and texts are drawn behind the boxes and let clicks through to
  // the dialog (a right click there opens the system menu).
  for (QWidget* b : background) {
    b->setAttribute(Qt::WA_TransparentForMouseEvents);
    b->setFocusPolicy(Qt::NoFocus);
    // Each call puts its widget at the very bottom, so the last one in the layout ends up
    // undermost.
    b->lower();
  }
  // Links neighbours in layout order: three controls give first to second, then second to third.
  // With none or one there is nothing to link.
  for (std::size_t i = 1; i < focusable.size(); ++i)
    QWidget::setTabOrder(focusable[i - 1], focusable[i]);
  // The buddy is what assistive tools report as the box's label.
  for (const auto& [label, box] : labels) label->setBuddy(w->Control(box));

  auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), w);
  menuKey->setContext(Qt::WindowShortcut);
  QObject::connect(menuKey, &QShortcut::activated, w, [this] { PopupSystemMenu(); });
}

bool Dialog::Create() { return CreateWindow(false); }

// False when a window exists already or when OnInitDialog destroyed the new one. The boxes are
// filled while the window is still hidden.
bool Dialog::CreateWindow(bool modal) {
  if (widget_ != nullptr) return false;
  // Cleared before OnInitDialog runs, so that an EndDialog called from there is still seen by
  // DoModal.
  ending_ = false;
  Build();
  const bool focusFirst = OnInitDialog();
  if (widget_ == nullptr) return false;
  // Modality counts only when set before the window is first shown: a
  // window made modal once it is on screen blocks nothing.
  if (modal) widget_->setWindowModality(Qt::ApplicationModal);
  widget_->show();
  // OnInitDialog returns false to keep the focus from being moved to the first tab stop.
  if (focusFirst && widget_->firstTabStop != nullptr) {
    // As the Tab key does: the first key typed replaces the box's text.
    widget_->MoveFocus(widget_->firstTabStop);
    if (widget_->firstTabStop != nullptr) SelectWholeText(widget_->firstTabStop);
  }
  return true;
}

// Also accepts a window made earlier by Create. Returns -1 when no window could be made, otherwise
// the result stored by EndDialog.
int Dialog::DoModal() {
  if (widget_ == nullptr && !CreateWindow(true)) return -1;
  if (widget_ == nullptr) return result_;
  if (ending_) return result_;
  if (ModalHook()) {
    // The lambda keeps its own copy, so the hook may be replaced before or while it runs. The zero
    // timer lets it start only once exec is handling events, and it is dropped if the widget goes
    // first. A hook that leaves the dialog open gets it cancelled, or exec would go on waiting.
    ModalRunHook hook = ModalHook();
    QTimer::singleShot(0, widget_, [this, hook] {
      hook(*this);
      if (IsOpen()) EndDialog(kIdCancel);
    });
  }
  widget_->setModal(true);
  // The owner may be destroyed while exec runs its events; the QPointer then reads as null.
  QPointer<QWidget> owner = widget_->parentWidget();
  widget_->exec();
  // The window under a modal dialog becomes the active one again.
  if (owner != nullptr && owner->isVisible()) owner->activateWindow();
  return result_;
}

// The result and ending_ are set before the window closes, because hiding it moves the focus and
// may bring notifications that must be refused by then. The qualified call goes straight to
// QDialog, past any override in DialogWidget.
void Dialog::EndDialog(int result) {
  if (tasks_) tasks_->Cancel();
  result_ = result;
  ending_ = true;
  if (widget_ != nullptr) widget_->QDialog::done(result);
}

// False from EndDialog on, even while the widget still exists.
bool Dialog::IsOpen() const { return widget_ != nullptr && !ending_; }

int Dialog::Result() const { return result_; }

// One DataExchange serves the whole run, so after a first failure the remaining Text calls in
// DoDataExchange do nothing. The failure's message has been shown by the time this returns.
ExchangeResult Dialog::UpdateData(bool save) {
  DataExchange dx(*this, save);
  DoDataExchange(dx);
  return dx.Result();
}

void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

// An override keeps a key from the window by returning true or by making the message null;
// OfferKey accepts either.
bool Dialog::PreTranslateMessage(KeyMessage& message) { return message.IsNull(); }

void Dialog::OnOK() {
  // On a failed save the dialog stays open, with the focus on the box that was refused.
  if (!UpdateData(true).succeeded) return;
  EndDialog(kIdOk);
}

// Runs no saving exchange, but values that earlier exchanges stored in the members stay there.
void Dialog::OnCancel() { EndDialog(kIdCancel); }

void Dialog::OnSysCommand(int id, long param) { DefaultSysCommand(id, param); }

void Dialog::OnPaint(PaintContext&) {}

void Dialog::OnHelp() {
  if (Application* app = Application::Instance()) app->OnHelp();
}

void Dialog::DefaultSysCommand(int id, long) {
  if (widget_ == nullptr) return;
  // The low four bits are not part of the command: 0xF012 is handled as 0xF010.
  switch (id & 0xFFF0) {
    case kSysCommandRestore:
      if (widget_->isMinimized()) {
        // Clears only the minimized bit, so a window that was maximized before comes back
        // maximized.
        widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
      } else if (widget_->isMaximized()) {
        widget_->showNormal();
      }
      break;
    case kSysCommandMove:
      if (QWindow* window = widget_->windowHandle()) window->startSystemMove();
      break;
    case kSysCommandSize:
      // By the keys, as a window manager's own resize wants the mouse held.
      if (layout_.sizingBorder && !widget_->isMaximized() && !widget_->isMinimized())
        widget_->StartKeyboardSizing();
      break;
    case kSysCommandMinimize:
      if (layout_.minimizeBox) widget_->showMinimized();
      break;
    case kSysCommandMaximize:
      if (layout_.maximizeBox) widget_->showMaximized();
      break;
    case kSysCommandClose:
      // Goes through OnCancel, so closing from the menu does the same as the Cancel button's
      // default.
      OnCancel();
      break;
    default:
      break;
  }
}

SystemMenu* Dialog::GetSystemMenu() { return &systemMenu_; }

void Dialog::PopupSystemMenu() {
  if (widget_ == nullptr) return;
  widget_->OpenSystemMenu(widget_->mapToGlobal(QPoint(0, 0)));
}

void Dialog::PopupSystemMenuAt(int x, int y) {
  if (widget_ == nullptr) return;
  widget_->OpenSystemMenu(widget_->mapToGlobal(QPoint(x, y)));
}

// Both icons are kept and the window icon is rebuilt from the two, so setting one size does not
// lose the other. Without a window the icon is only stored.
void Dialog::SetIcon(const Icon& icon, bool big) {
  if (big) bigIcon_ = icon;
  else smallIcon_ = icon;
  if (widget_ == nullptr) return;
  QIcon windowIcon;
  if (!bigIcon_.IsNull() && !bigIcon_.Images()->large.isNull())
    windowIcon.addPixmap(QPixmap::fromImage(bigIcon_.Images()->large));
  if (!smallIcon_.IsNull() && !smallIcon_.Images()->small.isNull())
    windowIcon.addPixmap(QPixmap::fromImage(smallIcon_.Images()->small));
  widget_->setWindowIcon(windowIcon);
}

WindowHandle Dialog::GetFocus() const { return WindowHandle(QApplication::focusWidget()); }

WindowHandle Dialog::GetDlgItem(int number) const { return WindowHandle(ControlWidget(number)); }

void Dialog::FitToScreen(int widthUnits, int heightUnits) {
  if (widget_ == nullptr) return;
  const DialogBaseUnits base = BaseUnits();
  QSize size(DialogUnitsToPixelsX(widthUnits, base), DialogUnitsToPixelsY(heightUnits, base));
  // The owner's screen decides, as the dialog opens over it.
  const QWidget* over = widget_->parentWidget() != nullptr ? widget_->parentWidget() : widget_;
  if (const QScreen* screen = over->screen()) {
    // Room for the frame and the title bar that the window system adds.
    const QSize room = screen->availableGeometry().size() - QSize(16, 48);
    // On a free area of 1366 by 768 the room is 1350 by 720, so a wish for 1500 by 600 becomes
    // 1350 by 600.
    size = size.boundedTo(room);
  }
  // Lowered first, since resize would stop at the old minimum. The smaller value is taken in each
  // direction, so the minimum is never raised here.
  widget_->setMinimumSize(widget_->minimumSize().boundedTo(size));
  widget_->resize(size);
}

// Only labels are changed; a box, a button or an unknown number is passed over.
void Dialog::SetDlgItemText(int number, const std::string& utf8) {
  auto* label = qobject_cast<QLabel*>(ControlWidget(number));
  if (label == nullptr) return;
  const QString text = QString::fromStdString(utf8);
  label->setText(text);
  // A label the layout names by its text is read out by its new text.
  for (const ControlTemplate& c : layout_.controls) {
    if (c.number == number && c.accessibleName.empty()) label->setAccessibleName(text);
  }
}

bool Dialog::IsIconic() const { return widget_ != nullptr && widget_->isMinimized(); }

ClientSize Dialog::GetClientRect() const {
  if (widget_ == nullptr) return {0, 0};
  return {widget_->width(), widget_->height()};
}

int Dialog::SystemIconWidth() { return 32; }
int Dialog::SystemIconHeight() { return 32; }

DialogBaseUnits Dialog::BaseUnits() const {
  return MeasureDialogBaseUnits(layout_.fontName, layout_.pointSize);
}

QWidget* Dialog::Window() const { return widget_; }

QWidget* Dialog::ControlWidget(int number) const {
  return widget_ != nullptr ? widget_->Control(number) : nullptr;
}

// One handler per number: a later call replaces the earlier one. A handler mapped to the OK or
// Cancel button runs instead of OnOK or OnCancel. It must not be empty, as calling an empty
// std::function throws.
void Dialog::MapClicked(int number, std::function<void()> handler) {
  clicked_[number] = std::move(handler);
}

void Dialog::MapKillFocus(int number, std::function<void()> handler) {
  killFocus_[number] = std::move(handler);
}

// False without an open window, or when the runner does not start the task. The runner is made for
// the first task and kept for later ones.
bool Dialog::RunTask(DialogTask task) {
  if (widget_ == nullptr || ending_) return false;
  if (!tasks_) tasks_ = std::make_unique<TaskRunner>(widget_);
  return tasks_->Start(std::move(task));
}

bool Dialog::TaskRunning() const { return tasks_ && tasks_->Running(); }

void Dialog::DeliverClicked(int number) {
  // While a task runs, clicks are dropped, not kept for later.
  if (ending_ || TaskRunning()) return;
  const auto it = clicked_.find(number);
  if (it != clicked_.end()) {
    // Called through a copy, because the handler may map a new one for this number or destroy the
    // dialog, and either would destroy the function while it runs.
    const std::function<void()> handler = it->second;
    handler();
  } else if (number == kIdOkButton) {
    OnOK();
  } else if (number == kIdCancelButton) {
    OnCancel();
  }
}

void Dialog::DeliverKillFocus(int number) {
  // The guard refuses while DataExchange shows a failure and moves the focus, so that no second
  // exchange starts inside the first.
  if (ending_ || TaskRunning() || !guard_.Admit()) return;
  const auto it = killFocus_.find(number);
  if (it == killFocus_.end()) return;
  const std::function<void()> handler = it->second;
  handler();
}

bool Dialog::OfferKey(KeyMessage& message) {
  if (ending_) return false;
  const bool result = PreTranslateMessage(message);
  // True means the key is used up. After the handler only the message is read, no member, since
  // the handler may have ended the dialog.
  return result || message.IsNull();
}
