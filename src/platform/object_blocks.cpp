/*
 * Keeps freed blocks in linked lists by size, with each link stored inside the free block itself.
 * Give pushes a block on the front of its list and Take pops from there, asking operator new only
 * when the list is empty. Both derive the list from the size, so the two sizes must agree.
 */
#include "platform/object_blocks.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>
#include <vector>

namespace gyre::object_blocks {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

// Small sizes are rounded up to 16 bytes (malloc's alignment) and listed by that; the few large
// ones (a physics world) by their exact size.
constexpr std::size_t kStep = 16;
constexpr std::size_t kLargestSmall = 4096;

struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, kLargestSmall / kStep + 1>& Lists() {
  static std::array<FreeBlock*, kLargestSmall / kStep + 1> lists{};
  return lists;
}

// The reference points into the vector, so it holds only until another size is added.
FreeBlock*& LargeList(std::size_t size) {
  static std::vector<std::pair<std::size_t, FreeBlock*>> lists;
  for (auto& [s, head] : lists)
    if (s == size) return head;
  return lists.emplace_back(size, nullptr).second;
}

// A size of 24 gives (24 + 15) / 16 = 2, a 32-byte block. Zero counts as one step, which leaves
// room for the link.
std::size_t ClassOf(std::size_t size) { return std::max<std::size_t>(1, (size + kStep - 1) / kStep); }

}  // namespace

void* Take(std::size_t size) {
  if (!kRecycle) return ::operator new(size);
  const bool small = size <= kLargestSmall;
  FreeBlock*& head = small ? Lists()[ClassOf(size)] : LargeList(size);
  if (FreeBlock* b = head) {
    head = b->next;
    return b;
  }
  return ::operator new(small ? ClassOf(size) * kStep : std::max(size, sizeof(FreeBlock)));
}

void Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kRecycle) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = size <= kLargestSmall ? Lists()[ClassOf(size)] : LargeList(size);
  head = ::new (block) FreeBlock{head};
}

}  // namespace gyre::object_blocks
