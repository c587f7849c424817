/*
 * Passes the ball's entry into this trigger on to the enclosing Chunk, which Awake looks up once;
 * with no Chunk above it, an entry does nothing.
 */
#include "levelgen/player_was_here_teller.h"

#include "levelgen/chunk.h"
#include "platform/game_object.h"
#include "platform/physics/collider2d.h"

namespace gyre {

void PlayerWasHereTeller::Awake() { chunk = Ref<Chunk>(gameObject().GetComponentInParent<Chunk>()); }

void PlayerWasHereTeller::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  Chunk* c = chunk.Get();
  if (!c) return;
  c->playerWasHere = true;
  Chunk::lastChunkPlayerWasIn(engine()) = Ref<Chunk>(c);
}

}  // namespace gyre
