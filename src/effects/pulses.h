#pragma once
// Pulsing pictures: a wobble when something touches the object (HeartBeat), a wobble repeated
// for as long as the object is enabled (HeartBeatForGO), and an endless swell and shrink
// (AnimLocalScaleInOutPing).
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/tween.h"

namespace gyre {

class SpriteRenderer;

class HeartBeat : public Component {
 public:
  Ref<SpriteRenderer> heathRender;
  float multiplier = 1.2f;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Beat();
};

class HeartBeatForGO : public Component {
 public:
  float multiplier = 1.1f, timeBetween = 1, duration = 0.3f;
  void OnEnable() override;
  void OnDisable() override;

 private:
  TweenId beat_ = 0;
};

class AnimLocalScaleInOutPing : public Component {
 public:
  Vec2 maxSize{1.1f, 1.1f};
  float time = 1;
  void Start() override;
};

}  // namespace gyre
