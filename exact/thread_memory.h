#pragma once

// FLINT keeps freed integers of each thread for reuse. A worker thread that
// did exact work gives them back before it ends, or they are lost with it.
void ReleaseExactThreadMemory();
