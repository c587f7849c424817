#pragma once
// Turns its object in steps: every `stepSecs` of game time, 22.5° about Z over 0.3 s. A pause
// stops the stepping (its timer runs on game time).
#include "platform/component.h"
#include "platform/tween.h"

namespace gyre {

class ObjectRotatorStep : public Component {
 public:
  /// Degrees of one step and seconds it takes.
  static constexpr float kStepDegrees = 22.5f;
  static constexpr float kStepSeconds = 0.3f;

  bool ativo = true;
  /// Seconds of game time between steps.
  float stepSecs = 1;
  /// Counter-clockwise steps; clockwise otherwise.
  bool sentidoAntiHorario = false;
  /// Seconds since the last step.
  float timer = 0;
  /// The running step animation, 0 when none.
  TweenId animId = 0;

  bool Ativo() const { return ativo; }
  void SetAtivo(bool value) { ativo = value; }

  void Update() override;
};

}  // namespace gyre
