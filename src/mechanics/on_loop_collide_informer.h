#pragma once
// Reports the loops an object meets: a loop trigger (tag "Loop") entering this object's trigger,
// or a contact with an object tagged "Loop", raises OnLoopCollide with the Loop on that object or
// its parents. Listeners are attached in scene descriptions.
#include "platform/component.h"
#include "platform/event.h"

namespace gyre {

class Loop;

class OnLoopCollideInformer : public Component {
 public:
  /// Raised with the loop met (never nullptr).
  Event<Loop*> OnLoopCollide;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  void Report(GameObject& object);
};

}  // namespace gyre
