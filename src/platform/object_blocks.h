#pragma once
// Memory for scene objects and components, recycled by size within the process. A level is
// built and torn down again and again (every try of the autoplayer, every restart), each time
// with the same few hundred objects of the same sizes; malloc's per-size caches keep only a few
// blocks each, so most of them would take its slow paths on both ends (and a physics world,
// holding Box2D's step stack, is large enough that freeing it makes malloc consolidate every
// small free block). A freed block waits on the list of its size for the next object of that
// size; blocks are never handed back.
// Single-threaded, as the engine is. Under AddressSanitizer every block comes from operator new,
// so that a use after destruction is still caught.
#include <cstddef>

namespace gyre::object_blocks {

/// A block of at least `size` bytes, aligned for any ordinary type.
void* Take(std::size_t size);
/// Gives back a block that Take(size) returned, with the same `size`.
void Give(void* block, std::size_t size) noexcept;

}  // namespace gyre::object_blocks
