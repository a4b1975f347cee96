// Random texts against the two parsers: nothing crashes, and every answer
// agrees with a separate reading by a regular expression and strtod.

#include "core/number_parsing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Pieces a random text is made of: digits, signs, points, exponents,
// blanks, full-width forms, control characters, bytes that are not UTF-8,
// words the parsers must reject.
const std::vector<std::string>& Pieces() {
  static const std::vector<std::string> pieces = {
      "0", "1", "5", "9", "123", "0000", "+", "-", ".", "e", "E", "e+", "e-", " ", "\t",
      "１", "９", "０", "．", "＋", "－", "ｅ", "Ｅ", "\u3000", "ｘ", "係数",
      "ー", "−", "。", "、", "，",
      std::string("\0", 1), "\x01", "\x7f", "\n", "\r\n", "\xff", "\x80", "\xc3", "\xe3\x80",
      "inf", "nan", "0x", "p", ",", "e308", "e-330", "e99999", "99999999999", "2147483648",
  };
  return pieces;
}

std::string RandomText(std::mt19937& rng) {
  std::uniform_int_distribution<int> length(0, 12);
  std::uniform_int_distribution<std::size_t> piece(0, Pieces().size() - 1);
  std::string text;
  const int n = length(rng);
  for (int i = 0; i < n; ++i) text += Pieces()[piece(rng)];
  return text;
}

// The reference's own folding of a valid UTF-8 text: each form an input
// method types, by its UTF-8 bytes, to its ASCII twin.
std::string ReferenceFold(std::string text) {
  static const std::vector<std::pair<std::string, std::string>> twins = {
      {"０", "0"}, {"１", "1"}, {"２", "2"}, {"３", "3"}, {"４", "4"}, {"５", "5"},
      {"６", "6"}, {"７", "7"}, {"８", "8"}, {"９", "9"}, {"．", "."}, {"＋", "+"},
      {"－", "-"}, {"ｅ", "e"}, {"Ｅ", "E"}, {"\u3000", " "}, {"ー", "-"}, {"−", "-"},
      {"。", "."},
  };
  for (const auto& [form, twin] : twins) {
    for (std::size_t at = text.find(form); at != std::string::npos;
         at = text.find(form, at + twin.size())) {
      text.replace(at, form.size(), twin);
    }
  }
  return text;
}

// The reference reading of an ASCII text (after folding).
std::optional<double> ReferenceNumber(const std::string& ascii) {
  static const std::regex form(R"(^[ \t]*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?[ \t]*$)");
  if (!std::regex_match(ascii, form)) return std::nullopt;
  const double value = std::strtod(ascii.c_str(), nullptr);  // the tests run in the C locale
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ReferenceInteger(const std::string& ascii) {
  static const std::regex form(R"(^[ \t]*[+-]?[0-9]+[ \t]*$)");
  if (!std::regex_match(ascii, form)) return std::nullopt;
  errno = 0;
  const long long value = std::strtoll(ascii.c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

void CheckAgainstReference(const std::string& text) {
  const std::optional<int> integer = ParseInteger(text);
  const std::optional<double> number = ParseNumber(text);
  // Same answer twice.
  ASSERT_EQ(ParseInteger(text), integer);
  // The parsers' folding decides only whether the text is valid UTF-8.
  if (!FoldFullWidthForms(text)) {
    EXPECT_EQ(integer, std::nullopt);
    EXPECT_EQ(number, std::nullopt);
    return;
  }
  const std::optional<std::string> folded = ReferenceFold(text);
  // A NUL inside the text is part of it, not its end.
  const bool hasNul = folded->find('\0') != std::string::npos;
  const std::optional<int> refInteger = hasNul ? std::nullopt : ReferenceInteger(*folded);
  const std::optional<double> refNumber = hasNul ? std::nullopt : ReferenceNumber(*folded);
  EXPECT_EQ(integer, refInteger) << "text: \"" << text << '"';
  ASSERT_EQ(number.has_value(), refNumber.has_value()) << "text: \"" << text << '"';
  if (number) {
    EXPECT_TRUE(std::isfinite(*number));
    EXPECT_EQ(std::memcmp(&*number, &*refNumber, sizeof(double)), 0) << "text: \"" << text << '"';
  }
  // Every integer is also a number, with the same value.
  if (integer) {
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(*number, static_cast<double>(*integer));
  }
}

TEST(ParserFuzz, RandomTextsAgreeWithTheReference) {
  std::setlocale(LC_NUMERIC, "C");
  std::mt19937 rng(20261220);
  for (int i = 0; i < 50000; ++i) CheckAgainstReference(RandomText(rng));
}

TEST(ParserFuzz, RandomBytes) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> length(0, 16);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int n = length(rng);
    for (int k = 0; k < n; ++k) text.push_back(static_cast<char>(byte(rng)));
    CheckAgainstReference(text);
  }
}

TEST(ParserFuzz, HugeTexts) {
  const std::string digits(1 << 20, '7');
  EXPECT_EQ(ParseInteger(digits), std::nullopt);
  EXPECT_EQ(ParseNumber(digits), std::nullopt);  // about 7.8e1048575: beyond double
  EXPECT_EQ(ParseNumber("0." + digits), 0.7777777777777778);
  EXPECT_EQ(ParseNumber(std::string(1 << 20, ' ') + "1" + std::string(1 << 20, '\t')), 1.0);
  std::string fullWidth;
  for (int i = 0; i < 100000; ++i) fullWidth += "０";
  EXPECT_EQ(ParseNumber(fullWidth + "．５"), 0.5);
  EXPECT_EQ(ParseInteger(fullWidth + "１"), 1);
  EXPECT_EQ(ParseNumber(std::string(1 << 20, '-')), std::nullopt);
}

}  // namespace
