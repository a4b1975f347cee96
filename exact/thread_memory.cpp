#include "exact/thread_memory.h"

#include <flint/flint.h>

namespace {

// Destroyed at the thread's end, after what the thread's function owned.
struct ThreadEndCleanup {
  bool armed = false;
  ~ThreadEndCleanup() {
    if (armed) flint_cleanup();
  }
};

thread_local ThreadEndCleanup threadEnd;

}  // namespace

void ReleaseExactThreadMemoryAtExit() { threadEnd.armed = true; }
