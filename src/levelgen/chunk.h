#pragma once
// Chunk: a ready-made level piece. For now only what the game manager reads: the flag the ball
// sets when it passes through a placed chunk, the last chunk it entered, and the catalogue
// lookups, which find no templates until the chunk catalogue ships.
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class Chunk : public Component {
 public:
  /// The ball has been inside this placed chunk; only ever set.
  bool playerWasHere = false;
  /// The placed chunk the ball entered last; none once that chunk is gone.
  static inline Ref<Chunk> lastChunkPlayerWasIn;

  /// Every chunk template of the catalogue, in loader order (none yet).
  static const std::vector<Chunk*>& GetAllFreeChunksPrefab();
  /// The template with that chunk number, or nullptr (always nullptr until the catalogue ships).
  static Chunk* GetChunkByChunkNumber(int chunkNumber);
};

}  // namespace gyre
