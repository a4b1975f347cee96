#pragma once

// What the two part boxes are called in each number form: the signs beside
// them, their names for assistive tools and for the messages, and the word
// their descriptions end with.

#include "core/number_form.h"

struct PartBoxWording {
  const char* joinLabel;  // between the boxes
  const char* unitLabel;  // after the second box
  const char* firstName;
  const char* secondName;
  const char* firstWord;
  const char* secondWord;
};

const PartBoxWording& PartBoxWordingFor(NumberForm form);

// The check item that switches the form, in the boxes' right-click menus
// and in the system menu, where R is the standard restore item's letter.
inline constexpr const char* kPolarFormItem = "極形式で表示(&R)";
inline constexpr const char* kPolarFormSystemItem = "極形式で表示(&P)";

// The message for a negative magnitude, naming the box and the form.
inline constexpr const char* kNegativeMagnitudeMessage =
    "0 以上の数値を入力してください。\r\n"
    "極形式の係数の大きさには 0 以上の数値を 1 つ入力してください（例: 10、2.5）。"
    "符号は角度で表します（-10 は大きさ 10、角度 180）。";
