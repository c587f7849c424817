/*
 * Turns a solid contact or a trigger entry by an object with the expected tag into the ball's
 * death. Kill acts on the Player instance, whichever object made the contact.
 */
#include "mechanics/die_on_collision.h"

#include "mechanics/player.h"
#include "platform/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"

namespace gyre {

void DieOnCollision::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag(expectedTag)) Kill();
}

void DieOnCollision::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag(expectedTag)) Kill();
}

void DieOnCollision::Kill() {
  if (Player* ball = Player::Instance()) ball->PlayerDie(0);
}

}  // namespace gyre
