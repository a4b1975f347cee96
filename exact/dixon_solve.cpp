#include "exact/dixon_solve.h"

#include <flint/fmpq.h>
#include <flint/ulong_extras.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// An upper bound, in bits, of the Hadamard bound of the rows of [B | C]:
// every minor of it, so every numerator and denominator of Cramer's rule,
// is at most this large in absolute value.
double HadamardBits(const GaussianMatrix& b, const GaussianMatrix& c) {
  double total = 0;
  const slong cols = b.re.cols() + c.re.cols();
  for (slong i = 0; i < b.re.rows(); ++i) {
    slong widest = 0;
    for (const GaussianMatrix* m : {&b, &c}) {
      for (slong j = 0; j < m->re.cols(); ++j) {
        widest = std::max<slong>(widest, fmpz_bits(m->re.at(i, j)));
        widest = std::max<slong>(widest, fmpz_bits(m->im.at(i, j)));
      }
    }
    total += static_cast<double>(widest) + 0.5 * std::log2(2.0 * static_cast<double>(cols));
  }
  return total;
}

// sum of values[first + k] * p^k for k < count; powers[i] = p^(2^i).
void Accumulate(fmpz_t out, const mp_limb_t* values, slong count, const std::vector<Fmpz>& powers) {
  if (count == 1) {
    fmpz_set_ui(out, values[0]);
    return;
  }
  slong half = 1;
  int level = 0;
  while (2 * half < count) {
    half *= 2;
    ++level;
  }
  Fmpz high;
  Accumulate(out, values, half, powers);
  Accumulate(high.get(), values + half, count - half, powers);
  fmpz_addmul(out, high.get(), powers[level].get());
}

// The p-adic digits of X so far: one (re, im) pair of r x m matrices per step.
struct Digits {
  std::vector<NmodMat> re;
  std::vector<NmodMat> im;
};

// X modulo p^steps, entry by entry.
bool Expand(GaussianMatrix& x, const Digits& digits, mp_limb_t p, const WorkBudget& budget) {
  const slong steps = static_cast<slong>(digits.re.size());
  std::vector<Fmpz> powers;
  powers.emplace_back(0);
  fmpz_set_ui(powers[0].get(), p);
  while ((slong{1} << powers.size()) < steps) {
    Fmpz next;
    fmpz_mul(next.get(), powers.back().get(), powers.back().get());
    powers.push_back(next);
  }
  std::vector<mp_limb_t> values(steps);
  for (slong k = 0; k < x.re.rows(); ++k) {
    if (budget.Expired()) return false;
    for (slong j = 0; j < x.re.cols(); ++j) {
      for (int part = 0; part < 2; ++part) {
        const auto& source = part == 0 ? digits.re : digits.im;
        for (slong s = 0; s < steps; ++s) values[s] = source[s].at(k, j);
        Accumulate(part == 0 ? x.re.at(k, j) : x.im.at(k, j), values.data(), steps, powers);
      }
    }
  }
  return true;
}

// Numerators over one common denominator from X modulo `modulus`: starts
// from `denominator` and widens it by any entry that needs more.
bool Reconstruct(LiftedSolution& out, const GaussianMatrix& x, const fmpz_t modulus,
                 const fmpz_t denominator, const WorkBudget& budget) {
  Fmpz bound, value, num, den, common;
  fmpz_fdiv_q_2exp(bound.get(), modulus, 1);
  fmpz_sqrt(bound.get(), bound.get());
  fmpz_set(common.get(), denominator);
  for (bool widened = true; widened;) {
    widened = false;
    for (slong k = 0; k < x.re.rows() && !widened; ++k) {
      if (budget.Expired()) return false;
      for (slong j = 0; j < x.re.cols() && !widened; ++j) {
        for (int part = 0; part < 2 && !widened; ++part) {
          const fmpz* entry = part == 0 ? x.re.at(k, j) : x.im.at(k, j);
          fmpz* target = part == 0 ? out.numerators.re.at(k, j) : out.numerators.im.at(k, j);
          fmpz_mul(value.get(), entry, common.get());
          fmpz_smod(target, value.get(), modulus);
          if (fmpz_cmpabs(target, bound.get()) <= 0) continue;
          if (!_fmpq_reconstruct_fmpz(num.get(), den.get(), entry, modulus)) return false;
          fmpz_lcm(common.get(), common.get(), den.get());
          widened = true;
        }
      }
    }
  }
  fmpz_set(out.denominator.get(), common.get());
  return true;
}

// out = (a + s b) mod p entrywise, or (a - s b) when `conjugate`.
void Embed(NmodMat& out, const NmodMat& a, const NmodMat& b, mp_limb_t s, bool conjugate,
           nmod_t mod) {
  const slong rows = out.get()->r;
  const slong cols = out.get()->c;
  for (slong i = 0; i < rows; ++i) {
    for (slong j = 0; j < cols; ++j) {
      const mp_limb_t sb = nmod_mul(b.at(i, j), s, mod);
      out.at(i, j) = conjugate ? nmod_sub(a.at(i, j), sb, mod) : nmod_add(a.at(i, j), sb, mod);
    }
  }
}

}  // namespace

LiftResult DixonSolve(const GaussianMatrix& b, const GaussianMatrix& c, mp_limb_t p, mp_limb_t s,
                      const CandidateCheck& check, const WorkBudget& budget) {
  const slong r = b.re.rows();
  const slong m = c.re.cols();
  nmod_t mod;
  nmod_init(&mod, p);

  NmodMat bRe(r, r, p), bIm(r, r, p), b1(r, r, p), b2(r, r, p), inv1(r, r, p), inv2(r, r, p);
  fmpz_mat_get_nmod_mat(bRe.get(), b.re.get());
  fmpz_mat_get_nmod_mat(bIm.get(), b.im.get());
  Embed(b1, bRe, bIm, s, false, mod);
  Embed(b2, bRe, bIm, s, true, mod);
  if (!nmod_mat_inv(inv1.get(), b1.get()) || !nmod_mat_inv(inv2.get(), b2.get())) {
    return {LiftOutcome::BadPrime, std::nullopt};
  }
  const mp_limb_t half = n_invmod(2, p);
  const mp_limb_t halfOverS = n_invmod(nmod_mul(2, s, mod), p);

  // Stop lifting once the modulus passes twice the product of the largest
  // possible numerator and denominator (each at most the square of the
  // Hadamard bound, for the real and imaginary parts over |det B|^2).
  const double limitBits = 4 * HadamardBits(b, c) + 128;

  GaussianMatrix residue(r, m);
  fmpz_mat_set(residue.re.get(), c.re.get());
  fmpz_mat_set(residue.im.get(), c.im.get());
  NmodMat rRe(r, m, p), rIm(r, m, p), e1(r, m, p), e2(r, m, p), y1(r, m, p), y2(r, m, p);
  FmpzMat yRe(r, m), yIm(r, m), product(r, m), sum(r, m);
  Digits digits;

  // A fixed combination of all entries is lifted alongside; when its
  // reconstruction stops changing, the whole of X is tried.
  Fmpz tracked, reduced, modulus(1), num, den, lastNum, lastDen(0);
  slong nextTry = 1;
  GaussianMatrix x(r, m);
  LiftedSolution candidate(r, m);

  for (slong steps = 1;; ++steps) {
    if (budget.Expired()) return {LiftOutcome::OutOfTime, std::nullopt};

    fmpz_mat_get_nmod_mat(rRe.get(), residue.re.get());
    fmpz_mat_get_nmod_mat(rIm.get(), residue.im.get());
    Embed(e1, rRe, rIm, s, false, mod);
    Embed(e2, rRe, rIm, s, true, mod);
    nmod_mat_mul(y1.get(), inv1.get(), e1.get());
    nmod_mat_mul(y2.get(), inv2.get(), e2.get());
    digits.re.emplace_back(r, m, p);
    digits.im.emplace_back(r, m, p);
    NmodMat& dRe = digits.re.back();
    NmodMat& dIm = digits.im.back();
    for (slong i = 0; i < r; ++i) {
      for (slong j = 0; j < m; ++j) {
        dRe.at(i, j) = nmod_mul(nmod_add(y1.at(i, j), y2.at(i, j), mod), half, mod);
        dIm.at(i, j) = nmod_mul(nmod_sub(y1.at(i, j), y2.at(i, j), mod), halfOverS, mod);
      }
    }

    // residue <- (residue - B y) / p, exactly.
    fmpz_mat_set_nmod_mat_unsigned(yRe.get(), dRe.get());
    fmpz_mat_set_nmod_mat_unsigned(yIm.get(), dIm.get());
    fmpz_mat_mul(product.get(), b.re.get(), yRe.get());
    fmpz_mat_sub(residue.re.get(), residue.re.get(), product.get());
    fmpz_mat_mul(product.get(), b.im.get(), yIm.get());
    fmpz_mat_add(residue.re.get(), residue.re.get(), product.get());
    fmpz_mat_mul(product.get(), b.re.get(), yIm.get());
    fmpz_mat_sub(residue.im.get(), residue.im.get(), product.get());
    fmpz_mat_mul(product.get(), b.im.get(), yRe.get());
    fmpz_mat_sub(residue.im.get(), residue.im.get(), product.get());
    fmpz_mat_scalar_divexact_ui(residue.re.get(), residue.re.get(), p);
    fmpz_mat_scalar_divexact_ui(residue.im.get(), residue.im.get(), p);

    // The tracked combination: weights 1 .. 97 on the real, 98 .. 194 on the imaginary parts.
    fmpz_zero(num.get());
    for (slong i = 0; i < r; ++i) {
      for (slong j = 0; j < m; ++j) {
        const ulong w = 1 + static_cast<ulong>((i * 7 + j * 13) % 97);
        fmpz_addmul_ui(num.get(), yRe.at(i, j), w);
        fmpz_addmul_ui(num.get(), yIm.at(i, j), w + 97);
      }
    }
    fmpz_addmul(tracked.get(), num.get(), modulus.get());
    fmpz_mul_ui(modulus.get(), modulus.get(), p);
    fmpz_mod(reduced.get(), tracked.get(), modulus.get());

    if (static_cast<double>(fmpz_bits(modulus.get())) > limitBits) {
      return {LiftOutcome::BadPrime, std::nullopt};
    }
    if (!_fmpq_reconstruct_fmpz(num.get(), den.get(), reduced.get(), modulus.get())) continue;
    const bool stable =
        fmpz_equal(num.get(), lastNum.get()) && fmpz_equal(den.get(), lastDen.get());
    fmpz_swap(num.get(), lastNum.get());
    fmpz_swap(den.get(), lastDen.get());
    if (!stable || steps < nextTry) continue;

    nextTry = steps + std::max<slong>(1, steps / 8);
    if (!Expand(x, digits, p, budget)) return {LiftOutcome::OutOfTime, std::nullopt};
    if (!Reconstruct(candidate, x, modulus.get(), lastDen.get(), budget)) continue;
    switch (check(candidate)) {
      case Verdict::kAccept:
        return {LiftOutcome::Solved, std::move(candidate)};
      case Verdict::kWrongPrime:
        return {LiftOutcome::BadPrime, std::nullopt};
      case Verdict::kReject:
        break;
    }
  }
}
