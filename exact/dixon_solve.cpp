#include "exact/dixon_solve.h"

#include <flint/fmpq.h>
#include <flint/ulong_extras.h>

#include <algorithm>
#include <cmath>
#include <memory>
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
bool Expand(GaussianMatrix& x, const Digits& digits, mp_limb_t p, const WorkControl& work) {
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
    if (work.Cancelled()) return false;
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
                 const fmpz_t denominator, const WorkControl& work) {
  Fmpz bound, value, num, den, common, wider;
  fmpz_fdiv_q_2exp(bound.get(), modulus, 1);
  fmpz_sqrt(bound.get(), bound.get());
  fmpz_set(common.get(), denominator);
  for (bool widened = true; widened;) {
    widened = false;
    for (slong k = 0; k < x.re.rows() && !widened; ++k) {
      if (work.Cancelled()) return false;
      for (slong j = 0; j < x.re.cols() && !widened; ++j) {
        for (int part = 0; part < 2 && !widened; ++part) {
          const fmpz* entry = part == 0 ? x.re.at(k, j) : x.im.at(k, j);
          fmpz* target = part == 0 ? out.numerators.re.at(k, j) : out.numerators.im.at(k, j);
          fmpz_mul(value.get(), entry, common.get());
          fmpz_smod(target, value.get(), modulus);
          if (fmpz_cmpabs(target, bound.get()) <= 0) continue;
          if (!_fmpq_reconstruct_fmpz(num.get(), den.get(), entry, modulus)) return false;
          // A denominator that the common one already holds would fail on
          // this entry again: the modulus is too small for it yet.
          fmpz_lcm(wider.get(), common.get(), den.get());
          if (fmpz_equal(wider.get(), common.get())) return false;
          fmpz_swap(wider.get(), common.get());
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

// The residue R of the lifting, R <- (R - B y) / p after each digit y.
// While B is small and r <= 128 (as for typed decimals of ordinary size)
// every entry of R and of B y fits 128 bits: |R| stays below r |B| + |C| / p^k.
class Residue {
 public:
  virtual ~Residue() = default;
  // R modulo p, the real and imaginary parts.
  virtual void Reduce(NmodMat& re, NmodMat& im) = 0;
  virtual void Step(const NmodMat& yRe, const NmodMat& yIm) = 0;
};

class WideResidue : public Residue {
 public:
  WideResidue(const GaussianMatrix& b, const GaussianMatrix& c, mp_limb_t p)
      : b_(b), r_(c), p_(p), yRe_(c.re.rows(), c.re.cols()), yIm_(c.re.rows(), c.re.cols()),
        product_(c.re.rows(), c.re.cols()) {}

  void Reduce(NmodMat& re, NmodMat& im) override {
    fmpz_mat_get_nmod_mat(re.get(), r_.re.get());
    fmpz_mat_get_nmod_mat(im.get(), r_.im.get());
  }

  void Step(const NmodMat& yRe, const NmodMat& yIm) override {
    fmpz_mat_set_nmod_mat_unsigned(yRe_.get(), yRe.get());
    fmpz_mat_set_nmod_mat_unsigned(yIm_.get(), yIm.get());
    fmpz_mat_mul(product_.get(), b_.re.get(), yRe_.get());
    fmpz_mat_sub(r_.re.get(), r_.re.get(), product_.get());
    fmpz_mat_mul(product_.get(), b_.im.get(), yIm_.get());
    fmpz_mat_add(r_.re.get(), r_.re.get(), product_.get());
    fmpz_mat_mul(product_.get(), b_.re.get(), yIm_.get());
    fmpz_mat_sub(r_.im.get(), r_.im.get(), product_.get());
    fmpz_mat_mul(product_.get(), b_.im.get(), yRe_.get());
    fmpz_mat_sub(r_.im.get(), r_.im.get(), product_.get());
    fmpz_mat_scalar_divexact_ui(r_.re.get(), r_.re.get(), p_);
    fmpz_mat_scalar_divexact_ui(r_.im.get(), r_.im.get(), p_);
  }

 private:
  const GaussianMatrix& b_;
  GaussianMatrix r_;
  mp_limb_t p_;
  FmpzMat yRe_, yIm_, product_;
};

__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UnsignedWide;

class NarrowResidue : public Residue {
 public:
  static constexpr flint_bitcnt_t kEntryBits = 50;
  static constexpr flint_bitcnt_t kStartBits = 100;
  static constexpr slong kMaxRows = 128;

  static bool Fits(const GaussianMatrix& b, const GaussianMatrix& c) {
    return b.re.rows() <= kMaxRows && Fits(b.re, kEntryBits) && Fits(b.im, kEntryBits) &&
           Fits(c.re, kStartBits) && Fits(c.im, kStartBits);
  }

  NarrowResidue(const GaussianMatrix& b, const GaussianMatrix& c, mp_limb_t p)
      : rows_(b.re.rows()), cols_(c.re.cols()), p_(p), bRe_(rows_ * rows_), bIm_(rows_ * rows_),
        rRe_(rows_ * cols_), rIm_(rows_ * cols_) {
    for (slong i = 0; i < rows_; ++i) {
      for (slong k = 0; k < rows_; ++k) {
        bRe_[i * rows_ + k] = fmpz_get_si(b.re.at(i, k));
        bIm_[i * rows_ + k] = fmpz_get_si(b.im.at(i, k));
      }
      for (slong j = 0; j < cols_; ++j) {
        rRe_[i * cols_ + j] = Get(c.re.at(i, j));
        rIm_[i * cols_ + j] = Get(c.im.at(i, j));
      }
    }
  }

  void Reduce(NmodMat& re, NmodMat& im) override {
    for (slong i = 0; i < rows_; ++i) {
      for (slong j = 0; j < cols_; ++j) {
        re.at(i, j) = Mod(rRe_[i * cols_ + j]);
        im.at(i, j) = Mod(rIm_[i * cols_ + j]);
      }
    }
  }

  void Step(const NmodMat& yRe, const NmodMat& yIm) override {
    for (slong i = 0; i < rows_; ++i) {
      for (slong j = 0; j < cols_; ++j) {
        Wide re = rRe_[i * cols_ + j];
        Wide im = rIm_[i * cols_ + j];
        for (slong k = 0; k < rows_; ++k) {
          const Wide br = bRe_[i * rows_ + k], bi = bIm_[i * rows_ + k];
          const Wide yr = static_cast<Wide>(yRe.at(k, j)), yi = static_cast<Wide>(yIm.at(k, j));
          re -= br * yr - bi * yi;
          im -= br * yi + bi * yr;
        }
        rRe_[i * cols_ + j] = re / static_cast<Wide>(p_);
        rIm_[i * cols_ + j] = im / static_cast<Wide>(p_);
      }
    }
  }

 private:
  static bool Fits(const FmpzMat& m, flint_bitcnt_t bits) {
    for (slong i = 0; i < m.rows(); ++i) {
      for (slong j = 0; j < m.cols(); ++j) {
        if (fmpz_bits(m.at(i, j)) >= bits) return false;
      }
    }
    return true;
  }

  static Wide Get(const fmpz* f) {
    ulong hi = 0, lo = 0;
    fmpz_get_signed_uiui(&hi, &lo, f);
    return static_cast<Wide>((static_cast<UnsignedWide>(hi) << 64) | lo);
  }

  mp_limb_t Mod(Wide v) const {
    const Wide m = v % static_cast<Wide>(p_);
    return static_cast<mp_limb_t>(m < 0 ? m + static_cast<Wide>(p_) : m);
  }

  slong rows_, cols_;
  mp_limb_t p_;
  std::vector<slong> bRe_, bIm_;
  std::vector<Wide> rRe_, rIm_;
};

}  // namespace

LiftResult DixonSolve(const GaussianMatrix& b, const GaussianMatrix& c, mp_limb_t p, mp_limb_t s,
                      const CandidateCheck& check, const WorkControl& work) {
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
  const long stepsNeeded = static_cast<long>(std::ceil(limitBits / std::log2(static_cast<double>(p))));

  std::unique_ptr<Residue> residue;
  if (NarrowResidue::Fits(b, c)) {
    residue = std::make_unique<NarrowResidue>(b, c, p);
  } else {
    residue = std::make_unique<WideResidue>(b, c, p);
  }
  NmodMat rRe(r, m, p), rIm(r, m, p), e1(r, m, p), e2(r, m, p), y1(r, m, p), y2(r, m, p);
  Digits digits;

  // A fixed combination of all entries is lifted alongside; when its
  // reconstruction stops changing, the whole of X is tried.
  Fmpz tracked, reduced, modulus(1), num, den, lastNum, lastDen(0);
  slong nextTry = 1;
  GaussianMatrix x(r, m);
  LiftedSolution candidate(r, m);

  for (slong steps = 1;; ++steps) {
    if (work.Cancelled()) return {LiftOutcome::Cancelled, std::nullopt};

    residue->Reduce(rRe, rIm);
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

    residue->Step(dRe, dIm);
    work.Progress(steps, stepsNeeded);

    // The tracked combination: weights 1 .. 97 on the real, 98 .. 194 on the imaginary parts.
    UnsignedWide weighted = 0;  // below 2^62 * 194 * 2 r m
    for (slong i = 0; i < r; ++i) {
      for (slong j = 0; j < m; ++j) {
        const ulong w = 1 + static_cast<ulong>((i * 7 + j * 13) % 97);
        weighted += static_cast<UnsignedWide>(dRe.at(i, j)) * w;
        weighted += static_cast<UnsignedWide>(dIm.at(i, j)) * (w + 97);
      }
    }
    fmpz_set_uiui(num.get(), static_cast<mp_limb_t>(weighted >> 64), static_cast<mp_limb_t>(weighted));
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
    if (!Expand(x, digits, p, work)) return {LiftOutcome::Cancelled, std::nullopt};
    if (!Reconstruct(candidate, x, modulus.get(), lastDen.get(), work)) continue;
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
