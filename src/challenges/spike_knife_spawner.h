#pragma once
// SpikeKnifeSpawner: makes one knife per call, aimed across the main loop. Three knives in four
// start 30 units out from the loop in a random direction; the fourth starts 40 units out from the
// ball, so standing still is never safe. Every knife flies through to 80 units beyond the far side.
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace gyre {

class SpikeKnife;
class Transform;

class SpikeKnifeSpawner : public Component {
 public:
  /// Start distances from the main loop and from the ball, and the end distance (units).
  static constexpr float kLoopStartDistance = 30, kBallStartDistance = 40, kEndDistance = 80;
  /// Range of flight speeds (units/s).
  static constexpr float kMinSpeed = 62, kMaxSpeed = 68;

  /// The main loop's object.
  Ref<GameObject> mainLoopT;
  /// The knife template.
  TemplateRef spikeBallPF;

  /// Creates one knife and fires it; nullptr when the template is missing.
  SpikeKnife* SpawnKnife();
};

}  // namespace gyre
