#pragma once
// Where the calling thread's stack ends, for code that must not run past it.

// The lowest address of the calling thread's stack (stacks grow downwards), or null when the
// system does not say. Read once per thread.
const char* CurrentThreadStackLow();
