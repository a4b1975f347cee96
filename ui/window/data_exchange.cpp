#include "ui/window/data_exchange.h"

#include <algorithm>
#include <charconv>

#include "ui/window/dialog.h"
#include "ui/window/edit_box.h"
#include "ui/window/message_box.h"
#include "core/number_parsing.h"

namespace {

const char* const kNotAnInteger = "整数を入力してください。";
const char* const kNotANumber = "数値を入力してください。";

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
      Fail(number, kNotAnInteger);
      return;
    }
    value = *parsed;
  } else {
    box.SetWindowText(std::to_string(value));
  }
  result_.readControls.push_back(number);
}

void DataExchange::Text(int number, double& value) {
  if (Failed()) return;
  lastControl_ = number;
  EditBox box = BoxOf(dialog_, number);
  if (saving_) {
    const std::optional<double> parsed = ParseNumber(box.GetWindowText());
    if (!parsed) {
      Fail(number, kNotANumber);
      return;
    }
    value = *parsed;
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
  Fail(lastControl_, std::to_string(lo) + " から " + std::to_string(hi) +
                         " までの整数を入力してください。");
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
