#include "challenges/spike_knife_spawner.h"

#include "challenges/spike_knife.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/transform.h"

namespace gyre {

SpikeKnife* SpikeKnifeSpawner::SpawnKnife() {
  // The draws come in a fixed order: the direction (x, y), the start, the speed.
  const float dx = SharedRandom::Range(-1.0f, 1.0f);
  const float dy = SharedRandom::Range(-1.0f, 1.0f);
  const Vec2 d = Vec2{dx, dy}.Normalized();
  if (spikeBallPF.empty()) {
    Log::Error("SpikeKnifeSpawner: no knife template (spikeBallPF)");
    return nullptr;
  }
  // Creating the knife draws nothing, so it can wait until its start is known.
  const Vec2 loop = mainLoopT ? mainLoopT->transform().position() : Vec2{};
  Vec2 start = loop + d * kLoopStartDistance;
  if (SharedRandom::Range(0, 4) == 0) {
    GameObject* ball = engine().FindWithTag("Player");
    start = (ball ? ball->transform().position() : loop) + d * kBallStartDistance;
  }
  // Every component negated: with the loop at the origin, the far side of the loop.
  const Vec2 destination = -(loop + d * kEndDistance);
  const float speed = SharedRandom::Range(kMinSpeed, kMaxSpeed);
  GameObject* knifeObject = engine().Instantiate(spikeBallPF.path, start);
  SpikeKnife* knife = knifeObject ? knifeObject->GetComponent<SpikeKnife>() : nullptr;
  if (!knife) {
    Log::Error("SpikeKnifeSpawner: the template \"" + spikeBallPF.path + "\" has no SpikeKnife");
    if (knifeObject) engine().Destroy(knifeObject);
    return nullptr;
  }
  knife->Setup(destination, 1, speed);
  knife->Fire();
  return knife;
}

}  // namespace gyre
