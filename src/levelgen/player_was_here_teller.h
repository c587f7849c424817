#pragma once
// The chunk visit marker: a trigger inside a chunk that tells the chunk when the ball has been
// there. It sets the chunk's `playerWasHere` and makes it `Chunk::lastChunkPlayerWasIn`; the
// endless-mode chunk statistics read both.
//
// Scene content: a trigger collider on the same object, inside a chunk template.
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class Chunk;

class PlayerWasHereTeller : public Component {
 public:
  /// The Chunk among the object's parents (taken on creation).
  Ref<Chunk> chunk;

  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace gyre
