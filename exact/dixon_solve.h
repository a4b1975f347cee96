#pragma once

// B X = C over the Gaussian integers, B square and invertible modulo the
// prime p (p = 1 mod 4, so -1 has a square root s and a + bi maps to
// a + b s), by p-adic lifting: each step takes one p-adic digit of X from
// B^-1 modulo p and divides the residue by p exactly. X is read back from
// its p-adic expansion by rational reconstruction with one common
// denominator. The result is a candidate only: the caller proves it.

#include <optional>

#include "exact/flint_handles.h"
#include "exact/work_control.h"

struct GaussianMatrix {
  GaussianMatrix(slong rows, slong cols) : re(rows, cols), im(rows, cols) {}
  FmpzMat re;
  FmpzMat im;
};

// X = numerators / denominator, denominator > 0. From the lifting,
// B numerators = denominator C holds modulo a number of at least
// 2^congruentBits (0: nothing is known).
struct LiftedSolution {
  LiftedSolution(slong rows, slong cols) : numerators(rows, cols) {}
  GaussianMatrix numerators;
  Fmpz denominator;
  flint_bitcnt_t congruentBits = 0;
};

// Asked after each candidate: kAccept when it is the solution, kReject
// when more digits may mend it, kWrongPrime when no lifting will.
enum class Verdict { kAccept, kReject, kWrongPrime };
using CandidateCheck = std::function<Verdict(const LiftedSolution&)>;

enum class LiftOutcome { Solved, BadPrime, Cancelled };

struct LiftResult {
  LiftOutcome outcome;
  std::optional<LiftedSolution> solution;
};

// firstLu, when given: B modulo p in the embedding a + b s as L (unit,
// below the diagonal) and U, rows in their order.
LiftResult DixonSolve(const GaussianMatrix& b, const GaussianMatrix& c, mp_limb_t p,
                      mp_limb_t sqrtMinusOne, const NmodMat* firstLu, const CandidateCheck& check,
                      const WorkControl& work);
