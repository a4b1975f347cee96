#pragma once

// A small dialog of the window layer's own, built from a layout like the
// program's: three entry boxes exchanged as int (1..100), double, double,
// a read-only label exchanged as text, a multi-line read-only text box, a
// default button, another button, the OK button, static texts, a group box
// and an icon. It records what reaches it.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/window/dialog.h"
#include "ui/window/edit_box.h"

inline constexpr int kCountBox = 10;   // int 1..100, tab stop
inline constexpr int kFirstBox = 11;   // double, tab stop
inline constexpr int kSecondBox = 12;  // double, tab stop
inline constexpr int kLabelBox = 13;   // read-only single line, text
inline constexpr int kTextBox = 14;    // read-only multi-line
inline constexpr int kRunButton = 20;  // default button "&Solve"
inline constexpr int kClearButton = 21;  // "&Clear"
inline constexpr int kOkButton = 1;      // "E&xit"
inline constexpr int kTestIcon = 901;

// The exchange's messages for the entry boxes, which have no names of their
// own in the layout.
inline constexpr const char* kNotAnIntegerMessage =
    "整数を入力してください。\r\nこの欄には整数を 1 つ入力してください（例: 3）。";
inline constexpr const char* kOutOfRangeMessage =
    "1 から 100 までの整数を入力してください。\r\n"
    "この欄には 1 から 100 までの整数を 1 つ入力してください（例: 3）。";
inline constexpr const char* kNotANumberMessage =
    "数値を入力してください。\r\nこの欄には 1 つの数値を入力してください（例: 2.5、-3、1e-4、1/3）。";

const DialogTemplate& TestDialogLayout();
// A second, small layout with only an OK button (like a version box).
const DialogTemplate& TestBoxLayout();

class TestDialog : public Dialog {
 public:
  explicit TestDialog(const DialogTemplate& layout = TestDialogLayout(), Dialog* parent = nullptr);

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool PreTranslateMessage(KeyMessage& message) override;
  void OnOK() override;
  void OnCancel() override;
  void OnSysCommand(int id, long param) override;
  void OnPaint(PaintContext& context) override;
  void OnHelp() override;

  EditBox m_countEdit, m_firstEdit, m_secondEdit, m_labelEdit, m_textEdit;
  int m_n = 0;
  double m_first = 0;
  std::string m_label;
  double m_second = 0;

  // What happened, in order: "kill:11", "click:20", "ok", "cancel",
  // "sys:61472", "help".
  std::vector<std::string> log;
  std::vector<KeyMessage> keys;         // every key offered, modifier keys left out
  int paints = 0;
  std::set<Key> consume = {Key::Up, Key::Down, Key::Left, Key::Right};
  std::function<void(KeyMessage&)> onKey;   // runs before consumption
  std::function<void(int)> onKillFocus;     // runs after logging
  std::function<void(int)> onClick;         // runs after logging
  bool exchangeOnKillFocus = false;         // each kill-focus runs UpdateData(true)
  std::vector<ExchangeResult> exchanges;    // results of those exchanges
  bool initResult = true;
  std::function<void()> onInit;             // runs at the end of OnInitDialog
  Icon icon;
  int iconX = 0, iconY = 0;                  // where the minimised painting put the icon

  int Count(const std::string& entry) const;
};

#include <gtest/gtest.h>

#include <memory>

#include "tests/window/support/window_testing.h"

// A test dialog, open and active, with message boxes and modal runs
// recorded instead of shown.
class DialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = std::make_unique<TestDialog>();
    ASSERT_TRUE(window_testing::Open(*dialog));
  }
  void TearDown() override {
    window_testing::ClosePopupMenus();
    dialog.reset();
  }

  QWidget* Widget(int number) const { return dialog->ControlWidget(number); }
  int Focus() const { return window_testing::FocusedControl(*dialog); }
  std::string Text(int number) const { return window_testing::ControlText(*dialog, number); }

  window_testing::MessageBoxRecorder messages;
  window_testing::ModalRunRecorder modalRuns;
  std::unique_ptr<TestDialog> dialog;
};
