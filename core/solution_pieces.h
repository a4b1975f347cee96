#pragma once

// The pieces of a general-solution line "x[k] = ...", for parts of any kind
// (the solution box writes doubles): a constant piece, a first term piece
// and later term pieces. `Parts` is a
// traits class like DoubleParts (core/text_append.h).

#include <string>

#include "core/text_append.h"

namespace solution_pieces {

// Short literal pieces go in character by character: the inline push_back is
// cheaper than a call to copy two or three bytes.
template <std::size_t N>
void Put(std::string& text, const char (&piece)[N]) {
  for (std::size_t k = 0; k + 1 < N; ++k) text.push_back(piece[k]);
}

// "t[j]"
inline void AppendParameter(std::string& text, int j) {
  Put(text, "t[");
  AppendInteger(text, j);
  text += ']';
}

// The constant part re + im i (not 0 + 0i). A coefficient of +-1 on i is
// written as a bare i; a part that is NaN and fits no other form is written
// with "+".
template <class Parts, class Part = typename Parts::Part>
void AppendConstant(std::string& text, const Part& re, const Part& im) {
  if (Parts::IsZero(re)) {
    AppendSpacedImaginaryOf<Parts>(text, im);
    return;
  }
  text += ' ';
  Parts::Append(text, re);
  if (Parts::IsZero(im)) {
  } else if (Parts::IsOne(im)) {
    Put(text, "+i");
  } else if (Parts::IsMinusOne(im)) {
    Put(text, "-i");
  } else if (Parts::IsNegative(im)) {
    Parts::Append(text, im);
    text += 'i';
  } else {  // im > 0, or NaN
    text += '+';
    Parts::Append(text, im);
    text += 'i';
  }
}

// "(re+imi)" or "(re-imi)": both parts written as numbers, 1 and -1 included.
template <class Parts, class Part = typename Parts::Part>
void AppendBracketed(std::string& text, const Part& re, const Part& im) {
  text += '(';
  Parts::Append(text, re);
  if (!Parts::IsNegative(im)) text += '+';  // im > 0, or NaN
  Parts::Append(text, im);
  Put(text, "i)");
}

// The first piece of a line: opens with a blank, never with a plus sign.
template <class Parts, class Part = typename Parts::Part>
void AppendFirstTerm(std::string& text, const Part& re, const Part& im, int j) {
  if (Parts::IsOne(re) && Parts::IsZero(im)) {
    text += ' ';
  } else if (Parts::IsMinusOne(re) && Parts::IsZero(im)) {
    Put(text, " -");
  } else if (Parts::IsZero(im)) {
    text += ' ';
    Parts::Append(text, re);
  } else if (Parts::IsZero(re)) {
    AppendSpacedImaginaryOf<Parts>(text, im);
  } else {
    text += ' ';
    AppendBracketed<Parts>(text, re, im);
  }
  AppendParameter(text, j);
}

// A later piece: a sign of its own, "+(" for a coefficient with both parts.
template <class Parts, class Part = typename Parts::Part>
void AppendLaterTerm(std::string& text, const Part& re, const Part& im, int j) {
  if (Parts::IsOne(re) && Parts::IsZero(im)) {
    text += '+';
  } else if (Parts::IsMinusOne(re) && Parts::IsZero(im)) {
    text += '-';
  } else if (Parts::IsPositive(re) && Parts::IsZero(im)) {
    text += '+';
    Parts::Append(text, re);
  } else if (Parts::IsZero(im)) {
    Parts::Append(text, re);
  } else if (Parts::IsZero(re) && Parts::IsOne(im)) {
    Put(text, "+i");
  } else if (Parts::IsZero(re) && Parts::IsMinusOne(im)) {
    Put(text, "-i");
  } else if (Parts::IsZero(re) && Parts::IsPositive(im)) {
    text += '+';
    Parts::Append(text, im);
    text += 'i';
  } else if (Parts::IsZero(re)) {
    Parts::Append(text, im);
    text += 'i';
  } else {
    text += '+';
    AppendBracketed<Parts>(text, re, im);
  }
  AppendParameter(text, j);
}

// The head "x[k] =".
inline void AppendHead(std::string& text, int k) {
  Put(text, "x[");
  AppendInteger(text, k);
  Put(text, "] =");
}

}  // namespace solution_pieces
