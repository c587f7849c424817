#pragma once
// A water wheel: a turning ring of blades (bounce bars on a rotator) round a trigger area that,
// with `zeroBounce`, takes the bounce out of the ball while it is inside. With `bladePF` set the
// wheel lays out its own ring on creation: `bladeCount` bars `bladeDistance` units from its
// centre, evenly spaced (36° apart for 10), each `bladeWidth` wide along its radius and without
// the contact wobble, under `bladesHolder` (the wheel itself when not set).
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace gyre {

class Player;

class RodaDagua : public Component {
 public:
  /// Take the bounce out of the ball inside the wheel's trigger.
  bool zeroBounce = true;
  /// The ball, taken on the first frame.
  Ref<Player> player;
  /// The ball is inside the trigger (with `zeroBounce`).
  bool playerInside = false;

  /// The blade template (a BouncePlataform) and the ring's layout.
  TemplateRef bladePF;
  Ref<GameObject> bladesHolder;
  int bladeCount = 10;
  float bladeDistance = 3.3f;
  float bladeWidth = 2;

  /// Instantiates the ring of blades under the holder (see the class comment).
  void LayOutBlades();

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace gyre
