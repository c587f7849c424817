/*
 * Binds the strings that content uses to C++ members: each Add names a component type, and each
 * Field or Method names one member of it that content can set or call. The strings are the
 * contract with scenes, so a C++ member can be renamed freely, while a changed string leaves
 * existing content naming something unknown. Members not listed, such as Loop's run-time state,
 * cannot be named through this table.
 */
#include "mechanics/mechanics_components.h"

#include "core/press_surface.h"
#include "mechanics/invisible_loop.h"
#include "mechanics/loop.h"
#include "mechanics/loop_bomb.h"
#include "mechanics/on_loop_collide_informer.h"
#include "mechanics/player.h"
#include "mechanics/player_input.h"
#include "mechanics/player_start_position_randomizer.h"
#include "platform/field_codec.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace gyre {

void RegisterMechanicsComponents(ComponentRegistry& registry) {
  registry.Add<Player>("Player")
      // Handed to the physics as a material and a push each step: held to what it can take.
      .Field("minFriction", &Player::minFriction, Within{0, 1e6})
      .Field("fullBounciness", &Player::fullBounciness, Within{0, 1})
      .Field("force", &Player::force, Within{-1e6, 1e6})
      .Method("InsideLoopPhysicMat", &Player::InsideLoopPhysicMat)
      .Method("OutsideLoopPhysicMat", &Player::OutsideLoopPhysicMat)
      .Method("ZeroFriction", &Player::ZeroFriction)
      .Method("ZeroBounciness", &Player::ZeroBounciness)
      .Method("FullBounciness", &Player::FullBounciness);
  registry.Add<PlayerInput>("PlayerInput")
      .Field("inputCanvasPF", &PlayerInput::inputCanvasPF)
      .Field("myBtn", &PlayerInput::myBtn)
      .Method("ButtonInputClickDown", &PlayerInput::ButtonInputClickDown)
      .Method("ButtonInputClickUp", &PlayerInput::ButtonInputClickUp);
  registry.Add<PlayerStartPositionRandomizer>("PlayerStartPositionRandomizer")
      .Field("pos", &PlayerStartPositionRandomizer::pos);
  // `entradasNecessarias` is bound to the plain field, not to its setter, so loading a value
  // leaves the level's total alone; Loop::Awake adds it once. `isLastLoop` and
  // `OnPlayerInLoopChanged` are inherited through LevelLoop.
  registry.Add<Loop>("Loop")
      .Field("isIceLoop", &Loop::isIceLoop)
      .Field("entradasNecessarias", &Loop::entradasNecessarias)
      .Field("isLastLoop", &Loop::isLastLoop)
      .Field("triggerColl", &Loop::triggerColl)
      .Field("spriteRender", &Loop::spriteRender)
      .Field("lastLoopColor", &Loop::lastLoopColor)
      .Field("lastLoopInactiveColor", &Loop::lastLoopInactiveColor)
      .Field("entradasNecessariasTxt", &Loop::entradasNecessariasTxt)
      .Field("finalLoopParticlePF", &Loop::finalLoopParticlePF)
      .Field("OnPlayerInLoopChanged", &Loop::OnPlayerInLoopChanged)
      .Method("ShowLoop", &Loop::ShowLoop)
      .Method("HideLoop", &Loop::HideLoop)
      .Method("ForceUnsubscribeFromInputCanvas", &Loop::ForceUnsubscribeFromInputCanvas);
  registry.Add<InvisibleLoop>("InvisibleLoop").Field("loopRequerido", &InvisibleLoop::loopRequerido);
  // Only the timer is scene data: `active` starts true and `playerIn` is taken from the loop in
  // Awake.
  registry.Add<LoopBomb>("LoopBomb").Field("timer", &LoopBomb::timer);
  registry.Add<OnLoopCollideInformer>("OnLoopCollideInformer")
      .Field("OnLoopCollide", &OnLoopCollideInformer::OnLoopCollide);
}

}  // namespace gyre
