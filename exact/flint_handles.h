/*
 * Ties the lifetime of FLINT integers and matrices to C++ scope: constructors initialise,
 * destructors clear, copies are deep and moves swap. get() and at() expose the raw objects, which
 * stay owned by the handle, for direct use in FLINT calls.
 */
#pragma once

// Owning handles for the FLINT objects the exact layer keeps.

#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>
#include <flint/nmod_mat.h>

#include <utility>

class Fmpz {
 public:
  Fmpz() { fmpz_init(value_); }
  explicit Fmpz(slong v) { fmpz_init_set_si(value_, v); }
  Fmpz(const Fmpz& other) { fmpz_init_set(value_, other.value_); }
  // Initialising first leaves the source a valid zero after the swap, so its destructor can clear
  // it.
  Fmpz(Fmpz&& other) noexcept {
    fmpz_init(value_);
    fmpz_swap(value_, other.value_);
  }
  // Taking the argument by value serves copy and move alike; the old number is freed with the
  // parameter.
  Fmpz& operator=(Fmpz other) noexcept {
    fmpz_swap(value_, other.value_);
    return *this;
  }
  ~Fmpz() { fmpz_clear(value_); }
  fmpz* get() { return value_; }
  const fmpz* get() const { return value_; }

 private:
  fmpz_t value_;
};

class FmpzMat {
 public:
  FmpzMat(slong rows, slong cols) { fmpz_mat_init(value_, rows, cols); }
  FmpzMat(const FmpzMat& other) { fmpz_mat_init_set(value_, other.value_); }
  FmpzMat(FmpzMat&& other) noexcept {
    fmpz_mat_init(value_, 0, 0);
    fmpz_mat_swap(value_, other.value_);
  }
  // Dimensions are swapped too, so a 0 by 0 matrix can take over one of another size.
  FmpzMat& operator=(FmpzMat&& other) noexcept {
    fmpz_mat_swap(value_, other.value_);
    return *this;
  }
  FmpzMat& operator=(const FmpzMat&) = delete;
  ~FmpzMat() { fmpz_mat_clear(value_); }
  fmpz_mat_struct* get() { return value_; }
  const fmpz_mat_struct* get() const { return value_; }
  // Points into the matrix's own storage, without a range check.
  fmpz* at(slong i, slong j) { return fmpz_mat_entry(value_, i, j); }
  const fmpz* at(slong i, slong j) const { return fmpz_mat_entry(value_, i, j); }
  slong rows() const { return fmpz_mat_nrows(value_); }
  slong cols() const { return fmpz_mat_ncols(value_); }

 private:
  fmpz_mat_t value_;
};

class NmodMat {
 public:
  NmodMat(slong rows, slong cols, mp_limb_t p) { nmod_mat_init(value_, rows, cols, p); }
  NmodMat(const NmodMat& other) { nmod_mat_init_set(value_, other.value_); }
  NmodMat(NmodMat&& other) noexcept {
    // Even an empty matrix needs a nonzero modulus, so it borrows the source's.
    nmod_mat_init(value_, 0, 0, other.value_->mod.n);
    nmod_mat_swap(value_, other.value_);
  }
  NmodMat& operator=(const NmodMat&) = delete;
  ~NmodMat() { nmod_mat_clear(value_); }
  nmod_mat_struct* get() { return value_; }
  const nmod_mat_struct* get() const { return value_; }
  // Values are written raw and must already be reduced below the modulus.
  mp_limb_t& at(slong i, slong j) { return nmod_mat_entry(value_, i, j); }
  mp_limb_t at(slong i, slong j) const { return nmod_mat_entry(value_, i, j); }

 private:
  nmod_mat_t value_;
};
