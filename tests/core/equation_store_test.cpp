// EquationStore: its sizes, and that default construction leaves every
// number zero and every text empty whatever the memory held before.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "core/equation_store.h"

namespace {

// Taking the array by reference keeps a built-in array from decaying to a pointer, so its extent
// stays part of the type.
template <typename Array>
constexpr std::size_t Rows(const Array& a) {
  return std::size(a);
}
template <typename Array>
constexpr std::size_t Columns(const Array& a) {
  return std::size(a[0]);
}

// Default-initialises a store in memory filled with a non-zero pattern, so
// that a member without its own initialiser would show up as garbage.
class DirtyMemoryStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The extra alignof bytes leave room to move the start forward to an aligned address, by at
    // most alignof - 1 bytes.
    raw_ = std::make_unique<unsigned char[]>(sizeof(EquationStore) + alignof(EquationStore));
    void* place = raw_.get();
    std::size_t space = sizeof(EquationStore) + alignof(EquationStore);
    place = std::align(alignof(EquationStore), sizeof(EquationStore), place, space);
    // make_unique has already zeroed the buffer, so without this fill a member left uninitialised
    // would read as zero and the test would pass wrongly.
    std::memset(place, 0xA5, sizeof(EquationStore));
    // No parentheses after the type: with "()" a class without a user-provided constructor would
    // be zeroed first, which would hide a missing initialiser.
    store_ = new (place) EquationStore;
  }
  // Placement new needs an explicit destructor call. raw_ releases only the bytes, and does so
  // later, when the fixture itself is destroyed.
  void TearDown() override { store_->~EquationStore(); }

  std::unique_ptr<unsigned char[]> raw_;
  // Points into raw_ and does not own the object's memory.
  EquationStore* store_ = nullptr;
};

// Compares bits because -0.0 == 0.0 holds, yet -0.0 has its sign bit set and must count as
// non-zero here.
bool IsPositiveZero(double x) { return std::bit_cast<std::uint64_t>(x) == 0; }

template <typename Grid>
int CountNonZeroComplex(const Grid& grid) {
  int count = 0;
  for (const auto& row : grid) {
    // An element adds one at most, even when both its parts are non-zero.
    for (const Complex& c : row) count += !(IsPositiveZero(c.re) && IsPositiveZero(c.im));
  }
  return count;
}

template <typename Grid>
int CountNonZeroDouble(const Grid& grid) {
  int count = 0;
  for (const auto& row : grid) {
    for (const double x : row) count += !IsPositiveZero(x);
  }
  return count;
}

TEST_F(DirtyMemoryStore, DefaultConstructionIsAllZeroAndEmpty) {
  const EquationStore& s = *store_;
  EXPECT_EQ(CountNonZeroDouble(s.enteredRe), 0);
  EXPECT_EQ(CountNonZeroDouble(s.enteredIm), 0);
  EXPECT_EQ(CountNonZeroComplex(s.matrixA), 0);
  EXPECT_EQ(CountNonZeroComplex(s.workMatrix), 0);
  EXPECT_EQ(CountNonZeroComplex(s.solution), 0);
  EXPECT_TRUE(IsPositiveZero(s.scratchFactor.re) && IsPositiveZero(s.scratchFactor.im));
  for (const std::string& line : s.solutionLines) EXPECT_TRUE(line.empty());
  for (const std::string& line : s.equationLines) EXPECT_TRUE(line.empty());
  EXPECT_EQ(s.currentEquation, 0);
  EXPECT_EQ(s.currentTerm, 0);
  EXPECT_EQ(s.solvedN, 0);
  EXPECT_EQ(s.augmentedRank, 0);
  EXPECT_EQ(s.coefficientRank, 0);
}

TEST(EquationStore, SizesHoldAHundredUnknownsAndTheirConstants) {
  // Allocated on the heap because the grids are large for a stack frame: workMatrix alone has 210
  // * 110 = 23100 elements.
  const auto store = std::make_unique<EquationStore>();
  EXPECT_EQ(Rows(store->enteredRe), 110u);
  EXPECT_EQ(Columns(store->enteredRe), 110u);
  EXPECT_EQ(Rows(store->enteredIm), 110u);
  EXPECT_EQ(Columns(store->enteredIm), 110u);
  EXPECT_EQ(Rows(store->matrixA), 110u);
  EXPECT_EQ(Columns(store->matrixA), 110u);
  EXPECT_EQ(Rows(store->workMatrix), 210u);
  EXPECT_EQ(Columns(store->workMatrix), 110u);
  EXPECT_EQ(Rows(store->solution), 110u);
  EXPECT_EQ(Columns(store->solution), 110u);
  EXPECT_EQ(std::size(store->solutionLines), 100u);
  EXPECT_EQ(std::size(store->equationLines), 110u);

  // Indexing yields an lvalue, so decltype gives a reference that has to be stripped. A plain
  // member access, as for scratchFactor, gives the declared type directly.
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(store->enteredRe[0][0])>, double>);
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(store->matrixA[0][0])>, Complex>);
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(store->workMatrix[0][0])>, Complex>);
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(store->solution[0][0])>, Complex>);
  static_assert(std::is_same_v<decltype(store->scratchFactor), Complex>);
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(store->equationLines[0])>, std::string>);
  static_assert(std::is_same_v<decltype(store->solvedN), int>);
}

}  // namespace
