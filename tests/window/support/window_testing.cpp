#include "tests/window/support/window_testing.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <chrono>
#include <thread>

namespace window_testing {
namespace {

Qt::KeyboardModifiers ToQt(unsigned modifiers) {
  Qt::KeyboardModifiers m;
  if (modifiers & kShift) m |= Qt::ShiftModifier;
  if (modifiers & kAlt) m |= Qt::AltModifier;
  if (modifiers & kControl) m |= Qt::ControlModifier;
  return m;
}

Qt::Key ToQt(Key key) {
  switch (key) {
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::Left: return Qt::Key_Left;
    case Key::Right: return Qt::Key_Right;
    case Key::Return: return Qt::Key_Return;
    case Key::Escape: return Qt::Key_Escape;
    case Key::Tab: return Qt::Key_Tab;
    case Key::Space: return Qt::Key_Space;
    case Key::F1: return Qt::Key_F1;
    case Key::F6: return Qt::Key_F6;
    // Keys without a case here become Key_unknown; send those with PressKeyCode and their toolkit
    // code.
    default: return Qt::Key_unknown;
  }
}

QWindow* WindowOf(Dialog& dialog) {
  QWidget* w = dialog.Window();
  return w != nullptr ? w->windowHandle() : nullptr;
}

int gatesOpen = 0;  // WorkerGates alive

// Input given while a task runs is dropped, and what the input started is
// what the test looks at next: both wait for the task, unless a gate holds it.
class Settled {
 public:
  explicit Settled(Dialog& dialog) : dialog_(dialog) { Wait(); }
  ~Settled() { Wait(); }

 private:
  // Skipped under a gate, since a held worker cannot finish and the wait would run to its
  // two-minute limit.
  void Wait() {
    if (gatesOpen == 0) WaitForTask(dialog_);
  }
  Dialog& dialog_;
};

}  // namespace

bool Open(Dialog& dialog) {
  if (!dialog.Create()) return false;
  Activate(dialog);
  return true;
}

void Activate(Dialog& dialog) {
  QWidget* w = dialog.Window();
  if (w == nullptr) return;
  w->activateWindow();
  // activateWindow only asks the window system; setActiveWindow makes Qt treat the window as
  // active at once. The wait below gives up after a second and its result is dropped.
  QApplication::setActiveWindow(w);
  (void)QTest::qWaitForWindowActive(w, 1000);
}

void PressKeyCode(Dialog& dialog, int qtKey, unsigned modifiers) {
  const Settled settled(dialog);
  QWindow* window = WindowOf(dialog);
  if (window == nullptr) return;
  QTest::keyClick(window, static_cast<Qt::Key>(qtKey), ToQt(modifiers));
}

void PressKey(Dialog& dialog, Key key, unsigned modifiers) {
  PressKeyCode(dialog, ToQt(key), modifiers);
}

void HoldKey(Dialog& dialog, Key key, int count, unsigned modifiers) {
  const Settled settled(dialog);
  QWidget* root = dialog.Window();
  if (root == nullptr) return;
  const Qt::Key code = ToQt(key);
  for (int i = 0; i < count; ++i) {
    // Looked up afresh for each press, because a key's handler may move the focus. Focus outside
    // this dialog falls back to its window.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != root) target = root;
    // The last argument marks repeats: a count of 3 gives false, true, true.
    QTest::simulateEvent(target, true, code, ToQt(modifiers), QString(), i > 0);
  }
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr || target->window() != root) target = root;
  QTest::simulateEvent(target, false, code, ToQt(modifiers), QString(), false);
}

void TypeText(Dialog& dialog, const std::string& utf8) {
  const Settled settled(dialog);
  QWidget* root = dialog.Window();
  if (root == nullptr) return;
  // Chosen once: if a character moves the focus, the rest still go to the first widget.
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr || target->window() != root) target = root;
  const QString text = QString::fromStdString(utf8);
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
      QTest::keyClick(target, c.toLatin1());
      continue;
    }
    // A character without a key of its own, as an input method delivers it
    // (a surrogate pair stays one character).
    QString one(c);
    // Takes the low half along and steps past it, so U+1F600, two QChars, is sent as one event.
    if (c.isHighSurrogate() && i + 1 < text.size()) one += text[++i];
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, one, Qt::NoModifier);
  }
}

void ReplaceText(Dialog& dialog, int number, const std::string& utf8) {
  Click(dialog, number);
  QWidget* w = dialog.ControlWidget(number);
  // Selected after the click, so that the first typed character replaces the old text; an empty
  // `utf8` leaves that text in place.
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
  else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) box->selectAll();
  TypeText(dialog, utf8);
}

void Click(Dialog& dialog, int number) {
  const Settled settled(dialog);
  QWidget* w = dialog.ControlWidget(number);
  if (w == nullptr) return;
  QTest::mouseClick(w, Qt::LeftButton, Qt::KeyboardModifiers(), w->rect().center());
}

void RightClick(Dialog& dialog, int x, int y) {
  const Settled settled(dialog);
  QWidget* w = dialog.Window();
  if (w == nullptr) return;
  QTest::mouseClick(w, Qt::RightButton, Qt::KeyboardModifiers(), QPoint(x, y));
  // A right click opens a context menu through its own event.
  QWidget* target = w->childAt(x, y);
  if (target == nullptr) target = w;
  // The event wants the position in the target's own coordinates: for a child at (10, 20), a click
  // at (15, 30) becomes (5, 10).
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, target->mapFrom(w, QPoint(x, y)),
                              w->mapToGlobal(QPoint(x, y)));
  QApplication::sendEvent(target, &menuEvent);
}

void RightClickControl(Dialog& dialog, int number) {
  QWidget* w = dialog.ControlWidget(number);
  // A scroll area takes mouse input on its viewport, not on the frame widget around it.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) w = area->viewport();
  if (w == nullptr) return;
  const QPoint centre = w->rect().center();
  QTest::mousePress(w, Qt::RightButton, Qt::KeyboardModifiers(), centre);
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, centre, w->mapToGlobal(centre));
  QApplication::sendEvent(w, &menuEvent);
  QTest::mouseRelease(w, Qt::RightButton, Qt::KeyboardModifiers(), centre);
}

int FocusedControl(const Dialog& dialog) {
  QWidget* focus = QApplication::focusWidget();
  QWidget* root = dialog.Window();
  if (focus == nullptr || root == nullptr || focus == root || focus->window() != root)
    return kNoControlNumber;
  bool ok = false;
  // Object names hold the control numbers as text: "10" gives 10, and a name that is not a number
  // counts as no control.
  const int number = focus->objectName().toInt(&ok);
  return ok ? number : kNoControlNumber;
}

// Button text keeps its "&" mnemonic mark. An unknown number gives an empty string, the same as an
// empty box.
std::string ControlText(const Dialog& dialog, int number) {
  QWidget* w = dialog.ControlWidget(number);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
  if (auto* box = qobject_cast<QPlainTextEdit*>(w)) return box->toPlainText().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
  return {};
}

std::string SelectedText(const Dialog& dialog, int number) {
  QWidget* w = dialog.ControlWidget(number);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->selectedText().toStdString();
  if (auto* box = qobject_cast<QPlainTextEdit*>(w))
    return box->textCursor().selectedText().toStdString();
  return {};
}

void ProcessEvents() { QApplication::processEvents(); }

void WaitForTask(Dialog& dialog) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (dialog.TaskRunning() && std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents();
    if (dialog.TaskRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

namespace {

// Polls rather than waits on a condition: the sanitizer of threads does not
// follow timed waits on a condition variable in this standard library.
template <class Done>
bool PollFor(std::chrono::milliseconds limit, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock, so one that already holds succeeds whatever the
  // limit. No events are processed here.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

WorkerGate::WorkerGate() : state_(std::make_shared<State>()) {
  ++gatesOpen;
  TaskWorkerHook hook;
  // The hook holds its own share of the state, so a worker that is still polling when the gate is
  // destroyed reads live memory.
  hook.enter = [state = state_](const TaskControl& control) {
    ++state->entered;
    PollFor(std::chrono::hours(1), [&] { return state->open || control.Cancelled(); });
  };
  hook.leave = [state = state_] { ++state->left; };
  previous_ = SetTaskWorkerHook(std::move(hook));
}

WorkerGate::~WorkerGate() {
  // Opened first to let held workers go; the count drops last, after which the helpers wait for
  // tasks again.
  Open();
  SetTaskWorkerHook(std::move(previous_));
  --gatesOpen;
}

bool WorkerGate::WaitEntered(int count) {
  return PollFor(std::chrono::seconds(10), [&] { return state_->entered >= count; });
}

// Waits without running the event loop, so a result already on its way is delivered only once the
// test processes events.
bool WorkerGate::WaitLeft(int count) {
  return PollFor(std::chrono::seconds(10), [&] { return state_->left >= count; });
}

int WorkerGate::Entered() const { return state_->entered; }

// Stays open: later workers pass straight through. The helpers still do not wait for tasks until
// the gate is destroyed.
void WorkerGate::Open() { state_->open = true; }

MessageBoxRecorder::MessageBoxRecorder() {
  previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
    // Recorded before the callback, so onMessage finds its own request at the back of `messages`;
    // a box raised from inside the callback is listed after it.
    messages.push_back(request);
    if (onMessage) onMessage(request);
  });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHandler(std::move(previous_)); }

ModalRunRecorder::ModalRunRecorder() {
  previous_ = SetModalRunHook([this](Dialog& dialog) {
    resources.push_back(dialog.Layout().resource);
    if (inside) inside(dialog);
  });
}

ModalRunRecorder::~ModalRunRecorder() { SetModalRunHook(std::move(previous_)); }

bool PopupMenuOpen() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }

std::vector<std::string> PopupMenuItems() {
  std::vector<std::string> items;
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return items;
  for (QAction* action : menu->actions())
    items.push_back(action->isSeparator() ? std::string() : action->text().toStdString());
  return items;
}

std::vector<std::string> EnabledPopupMenuItems() {
  std::vector<std::string> items;
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return items;
  for (QAction* action : menu->actions())
    if (!action->isSeparator() && action->isEnabled()) items.push_back(action->text().toStdString());
  return items;
}

std::vector<std::string> CheckedPopupMenuItems() {
  std::vector<std::string> items;
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return items;
  for (QAction* action : menu->actions())
    if (action->isCheckable() && action->isChecked()) items.push_back(action->text().toStdString());
  return items;
}

bool ChoosePopupMenuItem(const std::string& text) {
  ProcessEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return false;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || action->text().toStdString() != text) continue;
    if (!action->isEnabled()) return false;
    // A click on the item, as the mouse gives it: the menu handles the
    // press and release itself (closing, then triggering), so a command
    // that opens a modal box runs the way it does for a user.
    const QPoint where = menu->actionGeometry(action).center();
    QTest::mouseMove(menu, where);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::KeyboardModifiers(), where);
    // The closed menu may be deleted here, so neither it nor the action is used afterwards.
    ProcessEvents();
    return true;
  }
  return false;
}

bool PressPopupMenuKey(int qtKey) {
  ProcessEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return false;
  QTest::keyClick(menu, static_cast<Qt::Key>(qtKey));
  ProcessEvents();
  // True says that a menu was open for the key, not that an item answered to it.
  return true;
}

// Members are initialised in declaration order, so the answer is in place before this object is
// installed as the source.
ClipboardStandIn::ClipboardStandIn(ClipboardReading answer)
    : answer_(std::move(answer)), previous_(SetClipboardSource(this)) {}

ClipboardStandIn::~ClipboardStandIn() { SetClipboardSource(previous_); }

ClipboardReading ClipboardStandIn::ReadText(std::size_t readLimit, const std::function<bool()>&) {
  // Stored before `reads` is raised, so a test that sees the new count also sees that read's
  // limit.
  limit = readLimit;
  ++reads;
  return answer_;
}

// Closing a submenu leaves its parent as the active popup, hence the loop.
void ClosePopupMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  ProcessEvents();
}

}  // namespace window_testing
