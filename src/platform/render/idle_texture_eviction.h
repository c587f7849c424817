#pragma once
// Frame-counted texture caches (text runs, UI shapes) drop what went unused for a while.
#include <cstdint>

#include <SDL.h>

namespace gyre {

/// Destroys and erases every entry of `entries` (values with `texture` and `lastUsed`) whose last
/// use is more than `maxIdleFrames` before `frame`.
template <typename Map>
void EvictIdleTextures(Map& entries, std::uint64_t frame, std::uint64_t maxIdleFrames) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (frame - it->second.lastUsed > maxIdleFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gyre
