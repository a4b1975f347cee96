/*
 * Compares doubles and Complex values by their bit patterns and prints a Complex for failure
 * messages.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <ostream>

#include "core/complex.h"

// Equal bit for bit: -0 differs from +0.
inline bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
inline bool SameBits(const Complex& a, const Complex& b) {
  return SameBits(a.re, b.re) && SameBits(a.im, b.im);
}
// Uses the stream's own precision, so values that differ only in their last bits can print alike.
inline std::ostream& operator<<(std::ostream& out, const Complex& c) {
  return out << '(' << c.re << ", " << c.im << ')';
}
