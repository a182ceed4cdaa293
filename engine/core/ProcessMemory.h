#pragma once
// How the process's heap hands memory back to the system. The C library keeps
// freed memory for reuse; left to itself it puts even large blocks (textures,
// shader code, sound) among the small ones once a large one has been freed,
// and a loaded scene's temporaries then hold pages that nothing uses again.

namespace engine {

// Gives blocks of kLargeBlockBytes and more pages of their own, returned to
// the system as soon as they are freed. Call once at the start of a program.
void KeepLargeBlocksApart();
// Returns the heap's free pages to the system (a few milliseconds): after a
// scene load, whose temporaries are gone by then.
void ReturnFreeMemory();

inline constexpr int kLargeBlockBytes = 128 * 1024;

}  // namespace engine
