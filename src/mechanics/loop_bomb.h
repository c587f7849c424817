#pragma once
// A countdown that runs while the ball is inside its loop and stops for good once it passes 0.
// Nothing in code reacts to the expiry; a scene may through its own content.
#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace gyre {

class Loop;

class LoopBomb : public Component {
 public:
  /// The loop on the same object (taken on creation).
  Ref<Loop> loop;
  /// Seconds of game time left (set in the scene description).
  float timer = 0;
  /// The ball is inside the loop (follows its OnPlayerInLoopChanged).
  bool playerIn = false;
  /// The countdown still runs.
  bool active = true;

  float Timer() const { return timer; }
  /// Stores `value`; a value below 0 ends the countdown (`active` = false).
  void SetTimer(float value);

  void Awake() override;
  void Update() override;
};

}  // namespace gyre
