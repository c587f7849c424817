/*
 * Raises the PlayerWasHere event with the marker's own object when something tagged Player enters
 * its trigger.
 */
#include "mechanics/player_was_here_teller.h"

#include "core/game_events.h"
#include "platform/game_object.h"
#include "platform/physics/collider2d.h"

namespace gyre {

void PlayerWasHereTeller::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag("Player")) GameEvents::Of(engine()).PlayerWasHere.Invoke(&gameObject());
}

}  // namespace gyre
