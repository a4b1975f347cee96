#include "exact/dixon_solve.h"

#include <flint/fmpq.h>
#include <flint/ulong_extras.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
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

// sum of values[k] * p^k for k < count; powers[i] = p^(2^i). Short sums
// by Horner's rule, longer ones as low + p^half high.
void Accumulate(fmpz_t out, const mp_limb_t* values, slong count, const std::vector<Fmpz>& powers) {
  constexpr slong kHornerDigits = 16;
  if (count <= kHornerDigits) {
    const mp_limb_t p = fmpz_get_ui(powers[0].get());
    fmpz_set_ui(out, values[count - 1]);
    for (slong k = count - 2; k >= 0; --k) {
      fmpz_mul_ui(out, out, p);
      fmpz_add_ui(out, out, values[k]);
    }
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

// X modulo p^steps from its first `steps` digits, entry by entry.
bool Expand(GaussianMatrix& x, const Digits& digits, slong steps, mp_limb_t p,
            const WorkControl& work) {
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

// The numerators of X over the denominator of the tracked combination,
// each reduced into (-modulus / 2, modulus / 2]. That denominator may lack
// a small factor that cancelled in the combination: an entry whose
// numerator is not below `bound` is tried with the common denominator times
// 2 .. kFactors. Right when the modulus is more than twice as large as
// every numerator, which the proof then tells; false when some entry finds
// no factor.
bool Scale(LiftedSolution& out, const GaussianMatrix& x, const fmpz_t modulus,
           const fmpz_t denominator, const fmpz_t bound) {
  constexpr ulong kFactors = 64;
  Fmpz common, value, widened;
  fmpz_set(common.get(), denominator);
  for (slong k = 0; k < x.re.rows(); ++k) {
    for (slong j = 0; j < x.re.cols(); ++j) {
      for (int part = 0; part < 2; ++part) {
        const fmpz* entry = part == 0 ? x.re.at(k, j) : x.im.at(k, j);
        fmpz* target = part == 0 ? out.numerators.re.at(k, j) : out.numerators.im.at(k, j);
        fmpz_mul(value.get(), entry, common.get());
        fmpz_smod(target, value.get(), modulus);
        ulong factor = 1;
        while (fmpz_cmpabs(target, bound) > 0 && ++factor <= kFactors) {
          fmpz_mul_ui(widened.get(), value.get(), factor);
          fmpz_smod(target, widened.get(), modulus);
        }
        if (factor > kFactors) return false;
        if (factor == 1) continue;
        // The entries before this one, over the wider denominator.
        fmpz_mul_ui(common.get(), common.get(), factor);
        for (slong kk = 0; kk <= k; ++kk) {
          for (slong jj = 0; jj < x.re.cols(); ++jj) {
            if (kk == k && jj == j) break;
            fmpz_mul_ui(out.numerators.re.at(kk, jj), out.numerators.re.at(kk, jj), factor);
            fmpz_mul_ui(out.numerators.im.at(kk, jj), out.numerators.im.at(kk, jj), factor);
          }
        }
        if (part == 1) fmpz_mul_ui(out.numerators.re.at(k, j), out.numerators.re.at(k, j), factor);
      }
    }
  }
  fmpz_set(out.denominator.get(), common.get());
  out.congruentBits = fmpz_bits(modulus) - 1;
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
  out.congruentBits = fmpz_bits(modulus) - 1;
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
// Step says false when a division was not exact: the digit was wrong, and
// nothing lifted from it holds.
class Residue {
 public:
  virtual ~Residue() = default;
  // R modulo p, the real and imaginary parts.
  virtual void Reduce(NmodMat& re, NmodMat& im) = 0;
  virtual bool Step(const NmodMat& yRe, const NmodMat& yIm) = 0;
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

  bool Step(const NmodMat& yRe, const NmodMat& yIm) override {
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
    for (FmpzMat* part : {&r_.re, &r_.im}) {
      for (slong i = 0; i < part->rows(); ++i) {
        for (slong j = 0; j < part->cols(); ++j) {
          if (fmpz_fdiv_ui(part->at(i, j), p_) != 0) return false;
        }
      }
      fmpz_mat_scalar_divexact_ui(part->get(), part->get(), p_);
    }
    return true;
  }

 private:
  const GaussianMatrix& b_;
  GaussianMatrix r_;
  mp_limb_t p_;
  FmpzMat yRe_, yIm_, product_;
};

__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UnsignedWide;

// R and the sums of B y in 128 bits, for r <= 128. Entries of B below 2^49
// take one product per term. Wider ones, below 2^81, are split exactly as
// B = H 2^32 + L with 0 <= L < 2^32: with S_H = q p + s (0 <= s < p),
// R' = (R - S_L - s 2^32) / p - q 2^32, and no term passes 2^104. Each
// complex product takes three real ones: (a + bi)(c + di) has the real part
// ac - bd and the imaginary part ac + bd - (a - b)(c - d).
class NarrowResidue : public Residue {
 public:
  static constexpr flint_bitcnt_t kPlainBits = 50;
  static constexpr flint_bitcnt_t kSplitBits = 82;
  static constexpr int kShift = 32;
  static constexpr flint_bitcnt_t kStartBits = 100;
  static constexpr slong kMaxRows = 128;

  static bool Fits(const GaussianMatrix& b, const GaussianMatrix& c) {
    return b.re.rows() <= kMaxRows && Bits(b.re) < kSplitBits && Bits(b.im) < kSplitBits &&
           Bits(c.re) < kStartBits && Bits(c.im) < kStartBits;
  }

  NarrowResidue(const GaussianMatrix& b, const GaussianMatrix& c, mp_limb_t p)
      : rows_(b.re.rows()), cols_(c.re.cols()), p_(p),
        pInverse_(InverseModuloWord(p)), pPreinverse_(n_preinvert_limb(p)),
        split_(Bits(b.re) >= kPlainBits || Bits(b.im) >= kPlainBits),
        high_(3 * rows_ * rows_), low_(split_ ? 3 * rows_ * rows_ : 0),
        y_(3 * rows_ * cols_), rRe_(rows_ * cols_), rIm_(rows_ * cols_) {
    Fmpz high, low;
    for (slong i = 0; i < rows_; ++i) {
      for (slong k = 0; k < rows_; ++k) {
        slong* h = &high_[3 * (i * rows_ + k)];
        for (int part = 0; part < 2; ++part) {
          const fmpz* entry = part == 0 ? b.re.at(i, k) : b.im.at(i, k);
          if (split_) {
            fmpz_fdiv_q_2exp(high.get(), entry, kShift);
            fmpz_fdiv_r_2exp(low.get(), entry, kShift);
            h[part] = fmpz_get_si(high.get());
            low_[3 * (i * rows_ + k) + part] = fmpz_get_si(low.get());
          } else {
            h[part] = fmpz_get_si(entry);
          }
        }
        h[2] = h[0] - h[1];
        if (split_) {
          slong* l = &low_[3 * (i * rows_ + k)];
          l[2] = l[0] - l[1];
        }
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

  bool Step(const NmodMat& yRe, const NmodMat& yIm) override {
    // y column by column: re, im, re - im for each row of B.
    for (slong j = 0; j < cols_; ++j) {
      for (slong k = 0; k < rows_; ++k) {
        slong* y = &y_[3 * (j * rows_ + k)];
        y[0] = static_cast<slong>(yRe.at(k, j));
        y[1] = static_cast<slong>(yIm.at(k, j));
        y[2] = y[0] - y[1];
      }
    }
    bool exact = true;
    for (slong i = 0; i < rows_; ++i) {
      for (slong j = 0; j < cols_; ++j) {
        const slong* y = &y_[3 * j * rows_];
        Wide re, im;
        Product(&high_[3 * i * rows_], y, re, im);
        Wide& rRe = rRe_[i * cols_ + j];
        Wide& rIm = rIm_[i * cols_ + j];
        if (split_) {
          Wide lowRe, lowIm;
          Product(&low_[3 * i * rows_], y, lowRe, lowIm);
          const Wide sRe = Mod(re), sIm = Mod(im);
          const Wide qRe = DivideExactly(re - sRe), qIm = DivideExactly(im - sIm);
          rRe = DivideExactly(rRe - lowRe - (sRe << kShift), exact) - (qRe << kShift);
          rIm = DivideExactly(rIm - lowIm - (sIm << kShift), exact) - (qIm << kShift);
        } else {
          rRe = DivideExactly(rRe - re, exact);
          rIm = DivideExactly(rIm - im, exact);
        }
      }
    }
    return exact;
  }

 private:
  static flint_bitcnt_t Bits(const FmpzMat& m) {
    return static_cast<flint_bitcnt_t>(std::abs(fmpz_mat_max_bits(m.get())));
  }

  // The inverse of the odd p modulo 2^128.
  static UnsignedWide InverseModuloWord(mp_limb_t p) {
    UnsignedWide x = p;  // right to 3 bits; each step doubles them
    for (int k = 0; k < 6; ++k) x *= 2 - static_cast<UnsignedWide>(p) * x;
    return x;
  }

  static Wide Get(const fmpz* f) {
    ulong hi = 0, lo = 0;
    fmpz_get_signed_uiui(&hi, &lo, f);
    return static_cast<Wide>((static_cast<UnsignedWide>(hi) << 64) | lo);
  }

  // The real and imaginary parts of the sum over k of b_k y_k.
  void Product(const slong* b, const slong* y, Wide& re, Wide& im) const {
    Wide ac = 0, bd = 0, cross = 0;
    for (slong k = 0; k < rows_; ++k) {
      ac += static_cast<Wide>(b[3 * k]) * y[3 * k];
      bd += static_cast<Wide>(b[3 * k + 1]) * y[3 * k + 1];
      cross += static_cast<Wide>(b[3 * k + 2]) * y[3 * k + 2];
    }
    re = ac - bd;
    im = ac + bd - cross;
  }

  // v / p when p divides v: the product by p's inverse modulo 2^128.
  Wide DivideExactly(Wide v) const {
    return static_cast<Wide>(static_cast<UnsignedWide>(v) * pInverse_);
  }

  // The same where p may fail to divide v (|v| < 2^125): every exact
  // quotient here is below 2^63, and any q with |q| < 2^63 and
  // q p = v modulo 2^128 is v / p.
  Wide DivideExactly(Wide v, bool& exact) const {
    const Wide q = DivideExactly(v);
    exact = exact && ((q >> 63) == 0 || (q >> 63) == -1);
    return q;
  }

  mp_limb_t Mod(Wide v) const {
    const UnsignedWide a = static_cast<UnsignedWide>(v < 0 ? -v : v);
    const mp_limb_t m = n_ll_mod_preinv(static_cast<mp_limb_t>(a >> 64), static_cast<mp_limb_t>(a),
                                        p_, pPreinverse_);
    return v < 0 && m != 0 ? p_ - m : m;
  }

  slong rows_, cols_;
  mp_limb_t p_;
  UnsignedWide pInverse_;
  mp_limb_t pPreinverse_;
  bool split_;
  std::vector<slong> high_, low_;  // B row by row: re, im, re - im of each entry
  std::vector<slong> y_;
  std::vector<Wide> rRe_, rIm_;
};

// sum of a[k] b[k] modulo p for k < length, entries and length below p: the
// products are summed in three words and reduced once.
mp_limb_t Dot(const mp_limb_t* a, const mp_limb_t* b, slong length, nmod_t mod) {
  UnsignedWide sum = 0;
  mp_limb_t carries = 0;
  for (slong k = 0; k < length; ++k) {
    const UnsignedWide product = static_cast<UnsignedWide>(a[k]) * b[k];
    sum += product;
    carries += sum < product;
  }
  return n_lll_mod_preinv(carries, static_cast<mp_limb_t>(sum >> 64), static_cast<mp_limb_t>(sum),
                          mod.n, mod.ninv);
}

// y = B^-1 e modulo p for one embedding of B. For a few columns, from an
// LU decomposition (a third of an inverse's cost, and its two triangular
// solves cost one product); for many, FLINT's product by the inverse.
class DigitSolver {
 public:
  static constexpr slong kFewColumns = 4;

  // From B, or for few columns from B's LU decomposition when known.
  DigitSolver(const NmodMat& b, slong columns, const NmodMat* lu)
      : rows_(b.get()->r), inverse_(columns > kFewColumns), matrix_(inverse_ || !lu ? b : *lu),
        permutation_(rows_), diagonalInverse_(rows_), z_(rows_), y_(rows_) {
    if (inverse_) {
      ok_ = nmod_mat_inv(matrix_.get(), b.get()) != 0;
      return;
    }
    if (lu) {
      for (slong i = 0; i < rows_; ++i) permutation_[i] = i;
      ok_ = true;
    } else {
      ok_ = nmod_mat_lu(permutation_.data(), matrix_.get(), 1) == rows_;
    }
    for (slong i = 0; i < rows_ && ok_; ++i) {
      ok_ = matrix_.at(i, i) != 0;
      if (ok_) diagonalInverse_[i] = n_invmod(matrix_.at(i, i), b.get()->mod.n);
    }
  }

  bool Invertible() const { return ok_; }

  void Solve(NmodMat& y, const NmodMat& e) {
    if (inverse_) {
      nmod_mat_mul(y.get(), matrix_.get(), e.get());
      return;
    }
    const nmod_t mod = matrix_.get()->mod;
    for (slong j = 0; j < e.get()->c; ++j) {
      // L z = P e, L unit lower triangular; then U y = z.
      for (slong i = 0; i < rows_; ++i) {
        z_[i] = nmod_sub(e.at(permutation_[i], j), Dot(matrix_.get()->rows[i], z_.data(), i, mod), mod);
      }
      for (slong i = rows_ - 1; i >= 0; --i) {
        const mp_limb_t* u = matrix_.get()->rows[i];
        const mp_limb_t rest = Dot(u + i + 1, y_.data() + i + 1, rows_ - i - 1, mod);
        y_[i] = nmod_mul(nmod_sub(z_[i], rest, mod), diagonalInverse_[i], mod);
      }
      for (slong i = 0; i < rows_; ++i) y.at(i, j) = y_[i];
    }
  }

 private:
  slong rows_;
  bool inverse_;
  bool ok_ = false;
  NmodMat matrix_;  // the inverse, or L and U
  std::vector<slong> permutation_;
  std::vector<mp_limb_t> diagonalInverse_, z_, y_;
};

}  // namespace

LiftResult DixonSolve(const GaussianMatrix& b, const GaussianMatrix& c, mp_limb_t p, mp_limb_t s,
                      const NmodMat* firstLu, const CandidateCheck& check, const WorkControl& work) {
  const slong r = b.re.rows();
  const slong m = c.re.cols();
  nmod_t mod;
  nmod_init(&mod, p);

  // Stop lifting once the modulus passes twice the product of the largest
  // possible numerator and denominator (each at most the square of the
  // Hadamard bound, for the real and imaginary parts over |det B|^2).
  const double limitBits = 4 * HadamardBits(b, c) + 128;
  const double stepBits = std::log2(static_cast<double>(p));
  const long stepsNeeded = static_cast<long>(std::ceil(limitBits / stepBits));

  NmodMat bRe(r, r, p), bIm(r, r, p), b1(r, r, p), b2(r, r, p);
  fmpz_mat_get_nmod_mat(bRe.get(), b.re.get());
  fmpz_mat_get_nmod_mat(bIm.get(), b.im.get());
  Embed(b1, bRe, bIm, s, false, mod);
  Embed(b2, bRe, bIm, s, true, mod);
  DigitSolver solve1(b1, m, firstLu);
  if (!solve1.Invertible()) return {LiftOutcome::BadPrime, std::nullopt};
  DigitSolver solve2(b2, m, nullptr);
  if (!solve2.Invertible()) return {LiftOutcome::BadPrime, std::nullopt};
  const mp_limb_t half = n_invmod(2, p);
  const mp_limb_t halfOverS = n_invmod(nmod_mul(2, s, mod), p);

  std::unique_ptr<Residue> residue;
  if (NarrowResidue::Fits(b, c)) {
    residue = std::make_unique<NarrowResidue>(b, c, p);
  } else {
    residue = std::make_unique<WideResidue>(b, c, p);
  }
  NmodMat rRe(r, m, p), rIm(r, m, p), e1(r, m, p), e2(r, m, p), y1(r, m, p), y2(r, m, p);
  Digits digits;

  // A fixed combination of all entries is lifted alongside. Its
  // reconstruction grows dearer with every step, so it is tried only while
  // all tries so far cost at most a share of the lifting, and always at the
  // last step below the limit. A reconstruction far inside the modulus is
  // the value itself (a wrong one fills it), and then the whole of X is
  // tried. Costs are counted in products, r^2 m a step and some 200 for the
  // rest, about k^2 / 2 + 500 a try of k digits and 0.3 k^2 r m one of
  // the whole of X (measured), so that the schedule is the same on every run.
  constexpr double kTryShare = 1.0 / 24;
  constexpr slong kMarginBits = 64;
  const double stepCost =
      static_cast<double>(r) * static_cast<double>(r) * static_cast<double>(m) + 200;
  double liftCost = 0, tryCost = 0;
  constexpr slong kHeadroomBits = 128;
  const slong bBits = std::max(std::abs(fmpz_mat_max_bits(b.re.get())), std::abs(fmpz_mat_max_bits(b.im.get())));
  Fmpz tracked, reduced, modulus(1), fewModulus, fewBound, num, den;
  GaussianMatrix x(r, m);
  LiftedSolution candidate(r, m);

  for (slong steps = 1;; ++steps) {
    if (work.Cancelled()) return {LiftOutcome::Cancelled, std::nullopt};

    residue->Reduce(rRe, rIm);
    Embed(e1, rRe, rIm, s, false, mod);
    Embed(e2, rRe, rIm, s, true, mod);
    solve1.Solve(y1, e1);
    solve2.Solve(y2, e2);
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

    if (!residue->Step(dRe, dIm)) return {LiftOutcome::BadPrime, std::nullopt};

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
    work.Progress(steps, stepsNeeded);

    const double bits = static_cast<double>(fmpz_bits(modulus.get()));
    const bool last = bits + stepBits > limitBits;
    liftCost += stepCost;
    if (!last && tryCost > kTryShare * liftCost) continue;
    const double k = static_cast<double>(steps);
    tryCost += k * k / 2 + 500;
    fmpz_mod(reduced.get(), tracked.get(), modulus.get());
    const bool settled =
        _fmpq_reconstruct_fmpz(num.get(), den.get(), reduced.get(), modulus.get()) &&
        static_cast<slong>(fmpz_bits(num.get()) + fmpz_bits(den.get())) + kMarginBits <
            static_cast<slong>(bits);
    if (settled || last) {
      if (!settled) fmpz_one(den.get());
      tryCost += 0.3 * k * k * static_cast<double>(r * m);
      std::optional<Verdict> verdict;
      // With the denominator known, numerators need only a modulus past
      // them and the size proof of the equations of B: the first digits do,
      // unless X is very large.
      const double fewBits = static_cast<double>(fmpz_bits(den.get()) + kHeadroomBits) +
                             static_cast<double>(bBits) + std::log2(2.0 * static_cast<double>(r));
      const slong few = static_cast<slong>(std::ceil(fewBits / stepBits));
      if (settled && few < steps) {
        if (!Expand(x, digits, few, p, work)) return {LiftOutcome::Cancelled, std::nullopt};
        fmpz_set_ui(fewModulus.get(), p);
        fmpz_pow_ui(fewModulus.get(), fewModulus.get(), static_cast<ulong>(few));
        fmpz_fdiv_q_2exp(fewBound.get(), fewModulus.get(), kHeadroomBits);
        if (Scale(candidate, x, fewModulus.get(), den.get(), fewBound.get())) verdict = check(candidate);
      }
      if (!verdict || verdict == Verdict::kReject) {
        if (!Expand(x, digits, steps, p, work)) return {LiftOutcome::Cancelled, std::nullopt};
        verdict.reset();
        if (Reconstruct(candidate, x, modulus.get(), den.get(), work)) verdict = check(candidate);
      }
      if (verdict == Verdict::kAccept) return {LiftOutcome::Solved, std::move(candidate)};
      if (verdict == Verdict::kWrongPrime) return {LiftOutcome::BadPrime, std::nullopt};
      if (work.Cancelled()) return {LiftOutcome::Cancelled, std::nullopt};
    }
    if (last) return {LiftOutcome::BadPrime, std::nullopt};
  }
}
