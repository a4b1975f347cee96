#include "ui/window/data_exchange.h"

#include <algorithm>
#include <charconv>

#include "ui/window/dialog.h"
#include "ui/window/edit_box.h"
#include "ui/window/dialog_widget.h"
#include "ui/window/message_box.h"
#include "core/number_parsing.h"

namespace {

const char* const kNotAnInteger = "整数を入力してください。";
const char* const kNotANumber = "数値を入力してください。";
constexpr int kIntegerExample = 3;

// What the second line of a message calls box `number`: its name for
// assistive tools, as the box has it now or else as the layout gives it.
std::string BoxName(const Dialog& dialog, int number) {
  const QWidget* widget = dialog.ControlWidget(number);
  if (const auto* link = dynamic_cast<const ControlLink*>(widget); link != nullptr && link->renamed) {
    return widget->accessibleName().toStdString();
  }
  for (const ControlTemplate& c : dialog.Layout().controls) {
    if (c.number == number && !c.accessibleName.empty()) return c.accessibleName;
  }
  return "この欄";
}

// A number written with a decimal comma: the text reads as a number once
// its commas (ASCII, full-width or ideographic) are points.
bool HasDecimalComma(const std::string& text, DataExchange::NumberReader read) {
  std::string pointed;
  bool comma = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ',') {
      pointed += '.';
      comma = true;
    } else if (text.compare(i, 3, "，") == 0 || text.compare(i, 3, "、") == 0) {
      pointed += '.';
      comma = true;
      i += 2;
    } else {
      pointed += text[i];
    }
  }
  return comma && read(pointed, nullptr).has_value();
}

// A temporary handle on box `number`, for the Text calls.
EditBox BoxOf(Dialog& dialog, int number) {
  EditBox box;
  DataExchange bind(dialog, false);
  bind.Control(number, box);
  return box;
}

}  // namespace

bool ExchangeResult::WasRead(int number) const {
  return std::find(readControls.begin(), readControls.end(), number) != readControls.end();
}

DataExchange::DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

void DataExchange::Control(int number, EditBox& box) {
  box.dialog_ = &dialog_;
  box.number_ = number;
}

void DataExchange::Text(int number, int& value) {
  if (Failed()) return;
  lastControl_ = number;
  EditBox box = BoxOf(dialog_, number);
  if (saving_) {
    const std::optional<int> parsed = ParseInteger(box.GetWindowText());
    if (!parsed) {
      Fail(number, std::string(kNotAnInteger) + "\r\n" + BoxName(dialog_, number) +
                       "には整数を 1 つ入力してください（例: " +
                       std::to_string(kIntegerExample) + "）。");
      return;
    }
    value = *parsed;
  } else {
    box.SetWindowText(std::to_string(value));
  }
  result_.readControls.push_back(number);
}

void DataExchange::Text(int number, double& value) {
  std::optional<ExactNumber> exact;
  Text(number, value, exact);
}

void DataExchange::Text(int number, double& value, std::optional<ExactNumber>& exact, NumberReader read) {
  if (Failed()) return;
  lastControl_ = number;
  EditBox box = BoxOf(dialog_, number);
  if (saving_) {
    const std::string text = box.GetWindowText();
    NumberFault fault = NumberFault::kNotANumber;
    std::optional<NumberReading> parsed = read(text, &fault);
    if (!parsed) {
      const std::string name = BoxName(dialog_, number);
      std::string form = name + "には 1 つの数値を入力してください（例: 2.5、-3、1e-4、1/3）。";
      if (fault == NumberFault::kZeroDenominator) {
        form = name + "の分数の分母には 0 以外の数を入力してください（例: 1/3）。";
      } else if (HasDecimalComma(text, read)) {
        form = name + "の小数点は「.」です（例: 1.5）。";
      }
      Fail(number, std::string(kNotANumber) + "\r\n" + form);
      return;
    }
    value = parsed->value;
    exact = std::move(parsed->exact);
  } else {
    // 15 significant digits, shortest of %e and %f, whatever the locale.
    char text[64];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    box.SetWindowText(ec == std::errc() ? std::string(text, end) : std::string());
  }
  result_.readControls.push_back(number);
}

void DataExchange::Text(int number, std::string& value) {
  if (Failed()) return;
  lastControl_ = number;
  EditBox box = BoxOf(dialog_, number);
  if (saving_) {
    value = box.GetWindowText();
  } else {
    box.SetWindowText(value);
  }
  result_.readControls.push_back(number);
}

void DataExchange::MinMaxInt(int& value, int lo, int hi) {
  if (Failed() || !saving_) return;
  if (value >= lo && value <= hi) return;
  const std::string range = std::to_string(lo) + " から " + std::to_string(hi) + " までの整数";
  const int example = lo <= hi ? std::clamp(kIntegerExample, lo, hi) : lo;
  Fail(lastControl_, range + "を入力してください。\r\n" + BoxName(dialog_, lastControl_) + "には " +
                         range + "を 1 つ入力してください（例: " + std::to_string(example) +
                         "）。");
}

void DataExchange::Validate(bool ok, const std::string& message) {
  if (Failed() || !saving_ || ok) return;
  Fail(lastControl_, message);
}

void DataExchange::Fail(int number, const std::string& message) {
  result_.succeeded = false;
  result_.failedControl = number;
  ++dialog_.failedExchanges_;
  // The message and the focus move deliver no kill-focus notification: the
  // box that loses the focus here would otherwise run an exchange of its
  // own inside this one.
  KillFocusGuard::Scope quiet(dialog_.FocusGuard());
  ShowMessageBox(&dialog_, MessageBoxKind::Warning, dialog_.Caption(), message);
  EditBox box = BoxOf(dialog_, number);
  box.SetFocus();
  box.SelectAll();
}
