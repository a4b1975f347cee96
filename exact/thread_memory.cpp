#include "exact/thread_memory.h"

#include <flint/flint.h>

void ReleaseExactThreadMemory() { flint_cleanup(); }
