/*
 * Carries out the calls on an EditBox by looking its widget up anew from the dialog and control
 * number, so the handle never holds a widget pointer. A dynamic_cast then picks the single-line or
 * multi-line path, and a null widget fails the casts, which leaves a call without effect or a read
 * empty. The modified flag and menu items live on the widget, so copies of a bound handle share
 * them.
 */
#include "ui/window/edit_box.h"

#include <QApplication>
#include <QScrollBar>

#include <utility>

#include "ui/window/dialog.h"
#include "ui/window/dialog_widget.h"

namespace {

QWidget* WidgetOf(Dialog* dialog, int number) {
  return dialog != nullptr ? dialog->ControlWidget(number) : nullptr;
}

}  // namespace

bool EditBox::IsBound() const { return WidgetOf(dialog_, number_) != nullptr; }

void EditBox::SetWindowText(const std::string& utf8) {
  QWidget* widget = WidgetOf(dialog_, number_);
  QString text = QString::fromStdString(utf8);
  if (auto* edit = dynamic_cast<LineEditControl*>(widget)) {
    edit->setText(text);
    // setText leaves the cursor at the end, which would show the tail of a text longer than the
    // box.
    edit->setCursorPosition(0);
    edit->modifiedByUser = false;
  } else if (auto* box = dynamic_cast<TextBoxControl*>(widget)) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QScrollBar* v = box->verticalScrollBar();
    QScrollBar* h = box->horizontalScrollBar();
    // Read before setPlainText, which resets the scrolling. The scroll bars clamp on restore: an
    // offset of 40 ends at 12 if the new maximum is 12.
    const int top = v->value();
    const int left = h->value();
    box->setPlainText(text);
    // Keep the user's place where the new text is long (and wide) enough.
    v->setValue(top);
    h->setValue(left);
    box->modifiedByUser = false;
  }
}

void EditBox::ReplaceLine(int index, const std::string& utf8) {
  auto* box = dynamic_cast<TextBoxControl*>(WidgetOf(dialog_, number_));
  if (box != nullptr) box->ReplaceLine(index, QString::fromStdString(utf8));
}

std::string EditBox::GetWindowText() const {
  QWidget* widget = WidgetOf(dialog_, number_);
  if (auto* edit = dynamic_cast<QLineEdit*>(widget)) return edit->text().toStdString();
  if (auto* box = dynamic_cast<QPlainTextEdit*>(widget)) {
    QString text = box->toPlainText();
    // Puts "\r\n" between lines, with none added after the last: "a\nb" gives "a\r\nb". A text set
    // with lone "\n" therefore reads back longer.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
  }
  return {};
}

void EditBox::SetFocus() {
  QWidget* widget = WidgetOf(dialog_, number_);
  if (widget == nullptr) return;
  if (auto* dialogWidget = dynamic_cast<DialogWidget*>(dialog_->Window()))
    dialogWidget->MoveFocus(widget);
}

void EditBox::SelectAll() { SelectWholeText(WidgetOf(dialog_, number_)); }

void SelectWholeText(QWidget* widget) {
  if (auto* edit = dynamic_cast<QLineEdit*>(widget)) {
    // The box keeps its caret in view, so the caret goes to the end of the
    // selection that is shown now: the start when the text is shown from
    // its first character (as after SetWindowText), else the end (as after
    // typing a text longer than the box). Either way the view stays.
    const int length = static_cast<int>(edit->text().size());
    const QRect area = edit->contentsRect();
    // Probes one pixel inside the left edge, at mid-height; position 0 there means the text is not
    // scrolled.
    const bool startShown = edit->cursorPositionAt(QPoint(area.left() + 1, area.center().y())) == 0;
    // The negative length puts the caret at the start: for 5 characters, (5, -5) anchors at 5 and
    // ends at 0.
    if (startShown) edit->setSelection(length, -length);
    else edit->setSelection(0, length);
  } else if (auto* box = dynamic_cast<QPlainTextEdit*>(widget)) {
    QScrollBar* v = box->verticalScrollBar();
    QScrollBar* h = box->horizontalScrollBar();
    // Moving the cursor can scroll the box to the caret, so both offsets are saved here and put
    // back afterwards.
    const int top = v->value();
    const int left = h->value();
    QTextCursor cursor = box->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    v->setValue(top);
    h->setValue(left);
  }
}

void EditBox::SetAccessibleDescription(const std::string& utf8) {
  if (QWidget* widget = WidgetOf(dialog_, number_))
    widget->setAccessibleDescription(QString::fromStdString(utf8));
}

void EditBox::SetAccessibleName(const std::string& utf8) {
  if (QWidget* widget = WidgetOf(dialog_, number_)) {
    widget->setAccessibleName(QString::fromStdString(utf8));
    if (auto* link = dynamic_cast<ControlLink*>(widget)) link->renamed = true;
  }
}

bool EditBox::IsModified() const {
  QWidget* widget = WidgetOf(dialog_, number_);
  if (auto* edit = dynamic_cast<LineEditControl*>(widget)) return edit->modifiedByUser;
  if (auto* box = dynamic_cast<TextBoxControl*>(widget)) return box->modifiedByUser;
  return false;
}

void EditBox::SetModified(bool modified) {
  QWidget* widget = WidgetOf(dialog_, number_);
  if (auto* edit = dynamic_cast<LineEditControl*>(widget)) edit->modifiedByUser = modified;
  if (auto* box = dynamic_cast<TextBoxControl*>(widget)) box->modifiedByUser = modified;
}

void EditBox::SetMenuCommands(std::vector<MenuCommand> commands) {
  // ControlLink is no QWidget, so only a dynamic_cast gets across to it. With no such control the
  // commands are dropped, not kept for a later binding.
  if (auto* link = dynamic_cast<ControlLink*>(WidgetOf(dialog_, number_)))
    link->menuCommands = std::move(commands);
}

WindowHandle EditBox::Handle() const { return WindowHandle(WidgetOf(dialog_, number_)); }

bool EditBox::HasFocus() const {
  QWidget* widget = WidgetOf(dialog_, number_);
  // Without the null test, an unbound box would seem focused whenever no widget has the focus.
  return widget != nullptr && QApplication::focusWidget() == widget;
}
