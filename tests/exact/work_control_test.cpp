// The reduction stops when it is told to, wherever that happens, and
// leaves the store as Solve filled it; its progress never claims more steps
// than its bound allows.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "exact_test_support.h"
#include "random_systems.h"

namespace {

using exact_test::C;
using exact_test::System;

struct ControlCase {
  const char* name;
  System system;
};

std::ostream& operator<<(std::ostream& out, const ControlCase& c) { return out << c.name; }

System Decimals(int n, int rank, bool consistent, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  return rank == n ? exact_systems::DenseDecimals(n, rng).Doubles()
                   : exact_systems::Dependent(n, rank, consistent, rng).Doubles();
}

std::vector<ControlCase> Cases() {
  return {
      {"Regular", Decimals(6, 6, true, 1)},
      {"Indeterminate", Decimals(7, 4, true, 2)},
      {"NoSolution", Decimals(7, 4, false, 3)},
      {"AllZero", {{C(0), C(0), C(0)}, {C(0), C(0), C(0)}}},
  };
}

class Cancelled : public testing::TestWithParam<ControlCase> {};

// Counts the polls of one whole reduction, then cancels a fresh one at each
// of them in turn.
TEST_P(Cancelled, AtAnyPollGivesNoAnswerAndLeavesTheStoreAsFilled) {
  const System& system = GetParam().system;
  const int n = static_cast<int>(system.size());
  long polls = 0;
  {
    auto store = solver_test::NewStore();
    solver_test::Enter(*store, system);
    ASSERT_TRUE(SolveSystemExactly(*store, n, WorkControl([&] { return ++polls < 0; })));
  }
  ASSERT_GT(polls, 0);
  for (long stop = 1; stop <= polls; ++stop) {
    auto store = solver_test::NewStore();
    solver_test::Enter(*store, system);
    store->augmentedRank = store->coefficientRank = -1;
    long seen = 0;
    const bool answered =
        SolveSystemExactly(*store, n, WorkControl([&] { return ++seen >= stop; })).has_value();
    // The checkpoints follow the time the steps take: a run may need fewer
    // polls than the counted one and end before this cancel is asked for.
    if (seen < stop) continue;
    EXPECT_FALSE(answered) << "cancelled at poll " << stop << " of " << polls;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j <= n; ++j) {
        ASSERT_TRUE(solver_test::Same(store->matrixA[i][j], system[i][j])) << i << "," << j;
        ASSERT_TRUE(solver_test::Same(store->solution[i][j], C(0))) << i << "," << j;
      }
    }
    EXPECT_EQ(store->augmentedRank, -1);
    EXPECT_EQ(store->coefficientRank, -1);
  }
}

TEST_P(Cancelled, ProgressCountsUpWithinTheBound) {
  const System& system = GetParam().system;
  const int n = static_cast<int>(system.size());
  auto store = solver_test::NewStore();
  solver_test::Enter(*store, system);
  long last = 0;
  bool ordered = true;
  const auto report = [&](long done, long needed) {
    // A new prime starts the count again from 1.
    ordered = ordered && done >= 1 && done <= needed && (done == last + 1 || done == 1);
    last = done;
  };
  ASSERT_TRUE(SolveSystemExactly(*store, n, WorkControl({}, report)));
  EXPECT_TRUE(ordered);
}

// Each copy of the answer asks between values, so a cancel anywhere ends it
// with no text; uncancelled, it writes what the plain copy writes.
TEST_P(Cancelled, AnswerCopiesGiveNoTextAtAnyPoll) {
  const System& system = GetParam().system;
  auto store = solver_test::NewStore();
  solver_test::Enter(*store, system);
  const std::optional<ExactSolution> exact = SolveSystemExactly(*store, static_cast<int>(system.size()));
  ASSERT_TRUE(exact);
  const struct {
    const char* name;
    std::function<bool(const WorkControl&)> copy;
    std::function<bool(const WorkControl&)> sameAsPlain;
  } copies[] = {
      {"fractions", [&](const WorkControl& work) { return exact->FractionText(work).has_value(); },
       [&](const WorkControl& work) { return exact->FractionText(work) == exact->FractionText(); }},
      {"SymPy", [&](const WorkControl& work) { return exact->SymPyText(work).has_value(); },
       [&](const WorkControl& work) { return exact->SymPyText(work) == exact->SymPyText(); }},
      {"nearest doubles", [&](const WorkControl& work) { return exact->NearestValues(work).has_value(); },
       [&](const WorkControl& work) {
         const std::optional<SolutionValues> values = exact->NearestValues(work);
         const SolutionValues plain = exact->NearestValues();
         if (!values || values->consistent != plain.consistent || values->n != plain.n ||
             values->parameters != plain.parameters || values->parts.size() != plain.parts.size()) {
           return false;
         }
         for (std::size_t i = 0; i < plain.parts.size(); ++i) {
           if (!solver_test::Same(values->parts[i], plain.parts[i])) return false;
         }
         return true;
       }},
  };
  for (const auto& copy : copies) {
    long polls = 0;
    EXPECT_TRUE(copy.sameAsPlain(WorkControl([&] { return ++polls < 0; }))) << copy.name;
    // Without a solution there is nothing to write and nothing to ask.
    if (exact->HasSolution()) {
      EXPECT_GE(polls, static_cast<long>(system.size())) << copy.name;
    }
    for (long stop = 1; stop <= polls; ++stop) {
      long seen = 0;
      EXPECT_FALSE(copy.copy(WorkControl([&] { return ++seen >= stop; })))
          << copy.name << " cancelled at poll " << stop << " of " << polls;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Cancelled, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
