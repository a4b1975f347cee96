#include "listing/equation_listing.h"

std::string ComposeEquationListing(EquationStore& store, int n) {
  (void)store;
  (void)n;
  return {};
}
