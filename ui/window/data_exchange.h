#pragma once

// One run of a dialog's data exchange: towards the boxes (loading, the
// dialog's first exchange) or from the boxes into the members (saving).
//
// Saving stops at the first failure: a box whose text does not parse, or a
// MinMaxInt range check that fails. The exchange then shows its message in a
// modal warning box with the dialog's caption, puts the focus on the failing
// box and selects all its text, and every later call of this exchange does
// nothing, so the members from that box on keep their values. A value that
// parsed but fails its range check has already been stored. While the
// message is shown and the focus moves, no kill-focus notification of the
// dialog is delivered, so one exchange shows at most one message.
//
// Messages: "整数を入力してください。" (not an integer),
// "<lo> から <hi> までの整数を入力してください。" (out of range),
// "数値を入力してください。" (not a number); each with a second line, after
// "\r\n", that names the box (by its accessible name) and
// shows the accepted form, e.g. "係数の実部には 1 つの数値を入力してください
// （例: 2.5、-3、1e-4、1/3）。". A number written with a decimal comma ("1,5") is
// told that the decimal point is ".", a fraction with a zero denominator
// ("1/0") that the denominator must not be 0.

#include <optional>
#include <string>
#include <vector>

#include "core/exact_number.h"
#include "core/number_parsing.h"

class Dialog;
class EditBox;

struct ExchangeResult {
  bool succeeded = true;
  int failedControl = -1;         // the box that stopped a failed exchange
  std::vector<int> readControls;  // boxes whose value reached its member, in order

  // True when the member bound to box `number` was assigned by this
  // exchange (in either direction: when loading, the box was written). An n
  // rejected by its range check counts as read: the member holds it.
  bool WasRead(int number) const;
  explicit operator bool() const { return succeeded; }
};

class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saving);

  bool IsSaving() const { return saving_; }
  bool Failed() const { return !result_.succeeded; }
  const ExchangeResult& Result() const { return result_; }

  // Binds `box` to the control with this number (both directions).
  void Control(int number, EditBox& box);

  // Saving: parses the box as an integer / a number, or takes its text.
  // Loading: writes the value into the box (an int in decimal, a double
  // with 15 significant digits, a text as is).
  void Text(int number, int& value);
  void Text(int number, double& value);
  void Text(int number, std::string& value);
  // A number and, saving, its exact value where its double does not hold
  // it (a fraction, a long decimal), else nullopt. `read` reads the text
  // (an angle box's reader also takes a degree sign); the messages are the
  // same.
  using NumberReader = std::optional<NumberReading> (*)(std::string_view, NumberFault*);
  void Text(int number, double& value, std::optional<ExactNumber>& exact, NumberReader read = ReadNumber);

  // Saving only: fails unless lo <= value <= hi, blaming the box of the
  // Text call just before it.
  void MinMaxInt(int& value, int lo, int hi);
  // Saving only: fails with `message` unless ok, blaming the box of the
  // Text call just before it (whose member has been assigned already).
  void Validate(bool ok, const std::string& message);

 private:
  void Fail(int number, const std::string& message);

  Dialog& dialog_;
  bool saving_;
  int lastControl_ = -1;
  ExchangeResult result_;
};
