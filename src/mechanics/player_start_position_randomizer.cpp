/*
 * Places the ball, once at start, at one randomly drawn entry of a list of world positions,
 * through its rigid body when it has one.
 */
#include "mechanics/player_start_position_randomizer.h"

#include "mechanics/player.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"

namespace gyre {

void PlayerStartPositionRandomizer::Start() {
  if (pos.empty()) {
    Log::Warning("PlayerStartPositionRandomizer: no start positions; the ball stays where it is");
    return;
  }
  Player* ball = Player::Instance();
  if (!ball) return;
  // The upper bound is exclusive, so three entries give index 0, 1 or 2.
  const Vec2 chosen = pos[static_cast<size_t>(SharedRandom::Range(0, static_cast<int>(pos.size())))];
  if (Rigidbody2D* body = ball->rb.Get()) body->SetPosition(chosen);
  else ball->transform().SetPosition(chosen);
}

}  // namespace gyre
