#pragma once

// The exact answer's lines in the notations that other tools read back:
// every complex value over one denominator, so that no reader takes a part
// of it two ways.

#include <flint/fmpq.h>

#include <string>

namespace answer_text {

// How a notation writes the unit and a parameter.
struct Notation {
  const char* unit;   // "i" or "I"
  const char* times;  // between a number and what it multiplies: "" or "*"
  // "t[j]" or "tj"
  void (*parameter)(std::string& text, int j);
};

// "(23792-9466i)/4181", "9466i/4181", "8/7", "2+3i", "-i", "0": the value
// as one signed expression.
void AppendValue(std::string& text, const fmpq_t re, const fmpq_t im, const Notation& notation);

// The term value * t[j], with its sign ("+" or "-") unless it is the first
// piece: "-(1/7)t[1]", "+((2-3i)/4)t[1]", "+3it[2]", "t[1]".
void AppendTerm(std::string& text, const fmpq_t re, const fmpq_t im, int j, bool first,
                const Notation& notation);

}  // namespace answer_text
