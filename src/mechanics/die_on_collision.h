#pragma once
// A killing object (spikes, knives): when an object with the expected tag touches it or enters
// its trigger, the ball dies at once. A ball dies once, however many contacts a frame brings.
#include <string>

#include "platform/component.h"

namespace gyre {

class DieOnCollision : public Component {
 public:
  /// Tag of the objects that kill the ball on touching this one.
  std::string expectedTag = "Player";

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Kill();
};

}  // namespace gyre
