/*
 * Builds two small dialog layouts and a dialog that writes down the events it gets. The
 * constructor hooks focus loss and clicks by control number, and each handler logs first and then
 * runs the test's callback. The overrides for OK, cancel, system commands and help log and then
 * pass on to Dialog. Data exchange binds the edit boxes whatever the layout, but moves values just
 * for the main one.
 */
#include "tests/window/test_dialog.h"

#include <algorithm>

#include <Qt>

#include "ui/window/icon_placement.h"
#include "ui/window/paint_context.h"

namespace {

constexpr unsigned kEntry = kStyleBorder | kStyleTabStop | kStyleAutoHScroll;
constexpr unsigned kLabel = kStyleBorder | kStyleReadOnly | kStyleAutoHScroll;
constexpr unsigned kText = kStyleBorder | kStyleMultiLine | kStyleReadOnly | kStyleWantReturn |
                           kStyleAutoHScroll | kStyleAutoVScroll | kStyleHScrollBar |
                           kStyleVScrollBar;

// XPM text: the header gives width, height, colours and characters per pixel, so it must agree
// with the rows, here four rows of four.
const char* const kIconLarge[] = {
    "4 4 2 1", "a c #ff0000", "b c #0000ff", "abab", "baba", "abab", "baba",
};
const char* const kIconSmall[] = {
    "2 2 2 1", "a c #ff0000", "b c #0000ff", "ab", "ba",
};

DialogTemplate MakeLayout() {
  using K = ControlKind;
  DialogTemplate t;
  // DoDataExchange compares this number to decide whether values are exchanged, so change both
  // together.
  t.resource = 900;
  t.caption = "テスト用ダイアログ";
  t.fontName = "ＭＳ Ｐゴシック";
  t.pointSize = 9;
  t.x = 0;
  t.y = 0;
  t.width = 200;
  t.height = 130;
  t.minimizeBox = true;
  t.controls = {
      {K::Edit, kCountBox, "", 30, 10, 25, 12, kEntry},
      {K::Edit, kFirstBox, "", 60, 10, 40, 12, kEntry},
      {K::Edit, kSecondBox, "", 105, 10, 40, 12, kEntry},
      {K::DefaultPushButton, kRunButton, "&Solve", 150, 10, 40, 14, kStyleTabStop},
      {K::PushButton, kClearButton, "&Clear", 150, 30, 40, 14, kStyleTabStop},
      {K::PushButton, kOkButton, "E&xit", 150, 50, 40, 14, kStyleTabStop},
      {K::Edit, kLabelBox, "", 30, 28, 40, 12, kLabel},
      {K::Edit, kTextBox, "", 10, 50, 130, 70, kText},
      {K::StaticText, kNoControlNumber, "ｎ ＝", 10, 12, 18, 8, kStyleLeftAligned},
      {K::GroupBox, kNoControlNumber, "■入力", 5, 2, 143, 44, kStyleNone},
      {K::StaticText, kNoControlNumber, "A&&B", 75, 30, 30, 8, kStyleCentered | kStyleRaisedBorder},
      {K::StaticText, kNoControlNumber, "P&&Q", 110, 30, 30, 8, kStyleLeftAligned | kStyleNoPrefix},
      {K::Icon, kNoControlNumber, "", 150, 70, 20, 20, kStyleNone, kTestIcon},
  };
  return t;
}

DialogTemplate MakeBoxLayout() {
  DialogTemplate t;
  t.resource = 901;
  t.caption = "小さな箱";
  t.fontName = "ＭＳ Ｐゴシック";
  t.pointSize = 9;
  t.x = 0;
  t.y = 0;
  t.width = 100;
  t.height = 40;
  t.minimizeBox = false;
  t.controls = {
      {ControlKind::Edit, 30, "", 5, 5, 40, 12, kEntry},
      {ControlKind::DefaultPushButton, 1, "OK", 60, 5, 32, 14, kStyleGroup | kStyleTabStop},
  };
  return t;
}

std::string Entry(const char* what, int number) { return std::string(what) + ":" + std::to_string(number); }

}  // namespace

const DialogTemplate& TestDialogLayout() {
  static const DialogTemplate t = MakeLayout();
  return t;
}

const DialogTemplate& TestBoxLayout() {
  static const DialogTemplate t = MakeBoxLayout();
  return t;
}

TestDialog::TestDialog(const DialogTemplate& layout, Dialog* parent) : Dialog(layout, parent) {
  // Registered when the lookup finds nothing, so a later dialog that finds the icon does not
  // register it again.
  if (LoadIcon(kTestIcon).IsNull()) RegisterIcon(kTestIcon, LoadIconFromTextImages(kIconLarge, kIconSmall));
  icon = LoadIcon(kTestIcon);
  // The list serves both layouts: 30 is the entry box of the small one, the others belong to the
  // main one. The order inside the handler matters: by the time onKillFocus runs, the entry is
  // logged and any exchange result is stored.
  for (int number : {kCountBox, kFirstBox, kSecondBox, kLabelBox, kTextBox, 30}) {
    MapKillFocus(number, [this, number] {
      log.push_back(Entry("kill", number));
      if (exchangeOnKillFocus) exchanges.push_back(UpdateData(true));
      if (onKillFocus) onKillFocus(number);
    });
  }
  for (int number : {kRunButton, kClearButton}) {
    MapClicked(number, [this, number] {
      log.push_back(Entry("click", number));
      if (onClick) onClick(number);
    });
  }
}

void TestDialog::DoDataExchange(DataExchange& dx) {
  Dialog::DoDataExchange(dx);
  dx.Control(kTextBox, m_textEdit);
  dx.Control(kSecondBox, m_secondEdit);
  dx.Control(kCountBox, m_countEdit);
  dx.Control(kLabelBox, m_labelEdit);
  dx.Control(kFirstBox, m_firstEdit);
  if (Layout().resource != 900) return;
  dx.Text(kCountBox, m_n);
  // Checks the value the line above has just read. m_n starts at 0, outside the range, so a test
  // must fill the count box before an exchange into the members can succeed.
  dx.MinMaxInt(m_n, 1, 100);
  dx.Text(kFirstBox, m_first);
  dx.Text(kLabelBox, m_label);
  dx.Text(kSecondBox, m_second);
}

bool TestDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  log.push_back("init");
  SetIcon(icon, true);
  SetIcon(icon, false);
  if (onInit) onInit();
  return initResult;
}

// Records the key before onKey gets it by reference and may change it, hence the null check after
// the hook. A key held with Alt is not consumed here even if it is in the set: Down is, Alt+Down
// is not. The base sees the message either way.
bool TestDialog::PreTranslateMessage(KeyMessage& message) {
  // Shift, Ctrl and Alt are keys of their own; the tests look at the rest.
  if (message.code != Qt::Key_Shift && message.code != Qt::Key_Control &&
      message.code != Qt::Key_Alt)
    keys.push_back(message);
  if (onKey) onKey(message);
  if (!message.IsNull() && !message.alt && consume.count(message.key) != 0) message.Consume();
  return Dialog::PreTranslateMessage(message);
}

void TestDialog::OnOK() {
  // Logged before the base runs, so whatever closing sets off comes later in the log.
  log.push_back("ok");
  Dialog::OnOK();
}

void TestDialog::OnCancel() {
  log.push_back("cancel");
  Dialog::OnCancel();
}

void TestDialog::OnSysCommand(int id, long param) {
  log.push_back(Entry("sys", id));
  Dialog::OnSysCommand(id, param);
}

void TestDialog::OnPaint(PaintContext& context) {
  // Counted before the early return, so paints of the normal window count too. The icon's origin
  // is kept for tests to compare, and the background is erased first because erasing later would
  // wipe the icon.
  ++paints;
  if (!IsIconic()) return;
  context.EraseIconBackground();
  const ClientSize client = GetClientRect();
  iconX = MinimizedIconOrigin(client.width, SystemIconWidth());
  iconY = MinimizedIconOrigin(client.height, SystemIconHeight());
  context.DrawIcon(iconX, iconY, icon);
}

void TestDialog::OnHelp() {
  log.push_back("help");
  Dialog::OnHelp();
}

int TestDialog::Count(const std::string& entry) const {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}
