#pragma once

// FLINT keeps freed integers of each thread for reuse, and they are lost
// with a thread that ends holding them. A worker calls this before its
// exact work: the thread gives them back as it ends, after everything it
// still held (the work's captures, a result nobody took) is freed, however
// the work ended.
void ReleaseExactThreadMemoryAtExit();
