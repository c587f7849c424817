/*
 * A polling coroutine moves the wall in whole steps and keeps its x, so its height changes only by
 * multiples of kStep.
 */
#include "challenges/challenge2_mechanic.h"

#include <cmath>

#include "core/level_ball.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace gyre {

// The sign gives the direction: a ball 10 above the wall gives 1.67, so 2 steps up; 9 below gives
// -1.5, so -2; a gap of 3 gives 0.5, so 0.
int Challenge2Mechanic::StepsTowards(float ballY, float wallY) {
  // std::nearbyint rounds halves to even in the default rounding mode.
  return static_cast<int>(std::nearbyint((ballY - wallY) / kStep));
}

void Challenge2Mechanic::Start() {
  if (GameObject* ball = engine().FindWithTag("Player")) p = Ref<LevelBall>(ball->GetComponent<LevelBall>());
  if (!p) Log::Error("Challenge2Mechanic: no ball (an object tagged \"Player\") in the scene");
  StartCoroutine(FollowRoutine());
}

void Challenge2Mechanic::FollowOnce() {
  LevelBall* ball = p.Get();
  GameObject* wall = spikedWall.Get();
  if (!ball || !wall) return;
  const Vec2 w = wall->transform().position();
  const int k = StepsTowards(ball->transform().position().y, w.y);
  // After a move at most half a step, 3 units, is left.
  if (k != 0) wall->transform().SetPosition({w.x, w.y + kStep * static_cast<float>(k)});
}

Routine Challenge2Mechanic::FollowRoutine() {
  while (true) {
    co_await WaitForSeconds(kCheckSeconds);
    FollowOnce();
  }
}

}  // namespace gyre
