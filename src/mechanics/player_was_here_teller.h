#pragma once
// A chunk's visit marker: when the ball enters its trigger, the chunk holding it records that
// the ball was there and becomes the last chunk the ball was in (endless-mode statistics). The
// marker tells through GameEvents::PlayerWasHere; the chunk listens.
#include "platform/component.h"

namespace gyre {

class PlayerWasHereTeller : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace gyre
