// A thread that did exact work gives FLINT's cache of freed integers back
// as it ends, including integers freed only with the thread's function
// after the work (a result that nobody took).

#include <gtest/gtest.h>

#include <flint/flint.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "exact/flint_handles.h"
#include "exact/thread_memory.h"

namespace {

// FLINT's blocks, allocated minus freed, while the counting functions are in.
std::atomic<long> liveBlocks{0};

void* CountedAlloc(std::size_t size) {
  ++liveBlocks;
  return std::malloc(size);
}
void* CountedCalloc(std::size_t count, std::size_t size) {
  ++liveBlocks;
  return std::calloc(count, size);
}
void* CountedRealloc(void* block, std::size_t size) {
  if (block == nullptr) ++liveBlocks;
  return std::realloc(block, size);
}
void CountedFree(void* block) {
  if (block != nullptr) --liveBlocks;
  std::free(block);
}

class CountedFlintMemory {
 public:
  CountedFlintMemory() {
    __flint_get_memory_functions(&alloc_, &calloc_, &realloc_, &free_);
    __flint_set_memory_functions(CountedAlloc, CountedCalloc, CountedRealloc, CountedFree);
  }
  ~CountedFlintMemory() { __flint_set_memory_functions(alloc_, calloc_, realloc_, free_); }

 private:
  void* (*alloc_)(std::size_t);
  void* (*calloc_)(std::size_t, std::size_t);
  void* (*realloc_)(void*, std::size_t);
  void (*free_)(void*);
};

TEST(ThreadMemory, GoesBackWhenTheThreadEndsAfterItsWork) {
  const CountedFlintMemory counted;
  const long before = liveBlocks.load();
  auto left = std::make_unique<Fmpz>();
  std::thread worker([left = std::move(left)] {
    ReleaseExactThreadMemoryAtExit();
    Fmpz power;
    fmpz_set_ui(power.get(), 3);
    fmpz_pow_ui(power.get(), power.get(), 400);
    fmpz_mul(left->get(), power.get(), power.get());
    // `left` is freed after this, with the thread's function.
  });
  worker.join();
  EXPECT_EQ(liveBlocks.load(), before);
}

}  // namespace
