/*
 * Builds a ring of bars on creation and changes the ball's bounciness as it enters and leaves the
 * trigger. The trigger handlers use the ball reference taken in Start and search the collider's
 * parents when it is empty.
 */
#include "mechanics/roda_dagua.h"

#include "mechanics/bounce_plataform.h"
#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/transform.h"

namespace gyre {

void RodaDagua::Awake() {
  if (!bladePF.empty()) LayOutBlades();
}

void RodaDagua::LayOutBlades() {
  Transform& holder = bladesHolder ? bladesHolder->transform() : transform();
  // A count of zero or less avoids the division and lays out nothing, as the loop then does not
  // run.
  const float step = bladeCount > 0 ? 360.0f / static_cast<float>(bladeCount) : 0;
  for (int k = 0; k < bladeCount; ++k) {
    const float angle = holder.rotation() + step * static_cast<float>(k);
    // The same angle places and turns the blade: with 10 blades and the holder at 0 degrees, blade
    // 1 sits at 36 degrees and is rotated by 36.
    const Vec2 at = holder.position() + Vec2{bladeDistance, 0}.Rotated(angle);
    GameObject* blade = engine().Instantiate(bladePF.path, at, angle, &holder);
    if (!blade) return;  // the instantiate logged why
    if (BouncePlataform* bar = blade->GetComponent<BouncePlataform>()) {
      bar->SetWidth(bladeWidth);
      bar->playWoobleAnimation = false;
    }
  }
}

void RodaDagua::Start() { player = Ref<Player>(Player::InstanceOrNull()); }

void RodaDagua::OnTriggerEnter2D(Collider2D& other) {
  if (!zeroBounce || !other.gameObject().CompareTag("Player")) return;
  playerInside = true;
  if (Player* ball = player ? player.Get() : other.gameObject().GetComponentInParent<Player>()) ball->ZeroBounciness();
}

void RodaDagua::OnTriggerExit2D(Collider2D& other) {
  if (!zeroBounce || !other.gameObject().CompareTag("Player")) return;
  playerInside = false;
  if (Player* ball = player ? player.Get() : other.gameObject().GetComponentInParent<Player>())
    ball->OutsideLoopPhysicMat();
}

}  // namespace gyre
