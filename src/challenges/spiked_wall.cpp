/*
 * Moves the wall each frame while active, and kills the ball through its LevelBall on contact.
 * Start connects the wall to the last loops of the scene, whose enter event clears active, and
 * starts the endless pulse of the spikes. The trigger does not look at active, so a stopped wall
 * still kills.
 */
#include "challenges/spiked_wall.h"

#include <cmath>

#include "core/level_ball.h"
#include "core/level_loop.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {

void SpikedWall::Start() {
  // On the first frame every loop of the scene exists, whatever order the scene built them in.
  for (LevelLoop* loop : engine().FindObjectsOfType<LevelLoop>(true))
    if (loop->isLastLoop) Listen(loop->OnPlayerInLoopChanged, [this](bool enter) { OnPlayerEnterLastLoop(enter); });
  if (GameObject* spikes = spikesSprite.Get()) {
    // The target comes from the scale set in the scene: an x scale of 2 pulses between 2 and 3,
    // while y keeps its value.
    const Vec2 s = spikes->transform().localScale();
    engine()
        .tweens()
        .Scale(spikes, {s.x * kPulseScale, s.y}, kPulseSeconds)
        .SetEase(Ease::Spring)
        .SetLoops(LoopMode::PingPong);
  }
}

void SpikedWall::Update() {
  if (!active) return;
  // Degrees to radians. A rotation of 90 gives the axis (0, 1), so the wall climbs.
  const float a = transform().rotation() * 0.017453292f;
  const Vec2 axis{std::cos(a), std::sin(a)};
  transform().SetPosition(transform().position() + axis * (speed * engine().time().deltaTime));
}

void SpikedWall::OnPlayerEnterLastLoop(bool enter) {
  // Leaving the loop (false) does not set the wall moving again.
  if (enter) active = false;
}

void SpikedWall::SpeedHandleAnim(float v) { speed = v; }

void SpikedWall::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The collider may sit on a child of the object that holds LevelBall, hence the search through
  // the parents.
  if (LevelBall* ball = other.gameObject().GetComponentInParent<LevelBall>()) ball->PlayerDie(kDieDelay);
}

}  // namespace gyre
