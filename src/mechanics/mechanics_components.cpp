#include "mechanics/mechanics_components.h"

#include "core/press_surface.h"
#include "mechanics/aim_at_target_angle.h"
#include "mechanics/balanco.h"
#include "mechanics/bolha.h"
#include "mechanics/bounce_plataform.h"
#include "mechanics/canhao.h"
#include "mechanics/circular_mover.h"
#include "mechanics/die_on_collision.h"
#include "mechanics/invisible_loop.h"
#include "mechanics/keep_rotation.h"
#include "mechanics/loop.h"
#include "mechanics/loop_bomb.h"
#include "mechanics/morango.h"
#include "mechanics/object_mover.h"
#include "mechanics/object_mover2.h"
#include "mechanics/object_mover_ativator.h"
#include "mechanics/object_rotator.h"
#include "mechanics/object_rotator_step.h"
#include "mechanics/on_loop_collide_informer.h"
#include "mechanics/player.h"
#include "mechanics/player_input.h"
#include "mechanics/player_start_position_randomizer.h"
#include "mechanics/player_was_here_teller.h"
#include "mechanics/roda_dagua.h"
#include "mechanics/rotation_sin_movements.h"
#include "mechanics/self_destroy_in.h"
#include "mechanics/shield.h"
#include "mechanics/teleport.h"
#include "platform/field_codec.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace gyre {

void RegisterMechanicsComponents(ComponentRegistry& registry) {
  // The ball, its input and start positions; the loop and its companions.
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
  registry.Add<LoopBomb>("LoopBomb").Field("timer", &LoopBomb::timer);
  registry.Add<OnLoopCollideInformer>("OnLoopCollideInformer")
      .Field("OnLoopCollide", &OnLoopCollideInformer::OnLoopCollide);

  // Cannons and swings: the holders besides loops.
  registry.Add<Canhao>("Canhao")
      .Field("OnPlayerInside", &Canhao::OnPlayerInside)
      .Field("rotator", &Canhao::rotator)
      .Field("firePoint", &Canhao::firePoint)
      .Field("force", &Canhao::force)
      .Field("recoilForce", &Canhao::recoilForce)
      .Field("randomizarSentido", &Canhao::randomizarSentido)
      .Field("rotateWhenPlayerInside", &Canhao::rotateWhenPlayerInside)
      .Field("alwaysRotate", &Canhao::alwaysRotate)
      .Field("canhaoSprite", &Canhao::canhaoSprite)
      .Field("circuloSprite", &Canhao::circuloSprite)
      .Field("intensity", &Canhao::intensity)
      .Field("duration", &Canhao::duration)
      .Method("Fire", &Canhao::Fire);
  registry.Add<Balanco>("Balanco")
      .Field("OnConnectChanged", &Balanco::OnConnectChanged)
      .Field("OnInRangeChanged", &Balanco::OnInRangeChanged)
      .Field("centerSprite", &Balanco::centerSprite)
      .Field("inRange", &Balanco::inRange)
      .Field("impulseForce", &Balanco::impulseForce)
      .Field("empurraozinhoForce", &Balanco::empurraozinhoForce)
      .Field("gravityScale", &Balanco::gravityScale);

  // Bars, gates, bubbles and wheels.
  registry.Add<BouncePlataform>("BouncePlataform")
      .Field("OnPlayerCollide", &BouncePlataform::OnPlayerCollide)
      .Field("playWoobleAnimation", &BouncePlataform::playWoobleAnimation)
      .Field("smokeEffects", &BouncePlataform::smokeEffects)
      .Field("compensateKickForce", &BouncePlataform::compensateKickForce)
      .Method("DisableCollider", &BouncePlataform::DisableCollider)
      .Method("EnableCollider", &BouncePlataform::EnableCollider);
  registry.Add<Teleport>("Teleport")
      .Field("spriteGO", &Teleport::spriteGO)
      .Field("spriteRender2", &Teleport::spriteRender2)
      .Field("spriteRender3", &Teleport::spriteRender3)
      .Field("destination", &Teleport::destination)
      .Field("sinSpeed", &Teleport::sinSpeed)
      .Field("positionMultiplier", &Teleport::positionMultiplier)
      .Field("timeDif", &Teleport::timeDif)
      .Field("timeDif2", &Teleport::timeDif2);
  registry.Add<Bolha>("Bolha")
      .Field("pullingForce", &Bolha::pullingForce)
      .Field("playerDrag", &Bolha::playerDrag)
      .Field("spriteTransf", &Bolha::spriteTransf)
      .Field("spriteHolderTransf", &Bolha::spriteHolderTransf)
      .Field("upSpeed", &Bolha::upSpeed)
      .Field("balaoExplosionParticlePF", &Bolha::balaoExplosionParticlePF)
      .Field("sinAmplitude", &Bolha::sinAmplitude)
      .Field("sinFrequency", &Bolha::sinFrequency)
      .Field("dist", &Bolha::dist)
      .Field("dur0", &Bolha::dur0)
      .Field("dur1", &Bolha::dur1);
  registry.Add<RodaDagua>("RodaDagua")
      .Field("zeroBounce", &RodaDagua::zeroBounce)
      .Field("bladePF", &RodaDagua::bladePF)
      .Field("bladesHolder", &RodaDagua::bladesHolder)
      .Field("bladeCount", &RodaDagua::bladeCount)
      .Field("bladeDistance", &RodaDagua::bladeDistance)
      .Field("bladeWidth", &RodaDagua::bladeWidth);

  // Hazards and the strawberry.
  registry.Add<DieOnCollision>("DieOnCollision").Field("expectedTag", &DieOnCollision::expectedTag);
  registry.Add<Shield>("Shield")
      .Field("rotSpeed", &Shield::rotSpeed)
      .Field("followTarget", &Shield::followTarget)
      .Field("target", &Shield::target)
      .Method("SetRandomRotation", &Shield::SetRandomRotation);
  registry.Add<Morango>("Morango")
      .Field("sRender", &Morango::sRender)
      .Field("sinYSpeed", &Morango::sinYSpeed)
      .Field("sinYMultiplier", &Morango::sinYMultiplier)
      .Field("followLerp", &Morango::followLerp)
      .Field("testMode", &Morango::testMode)
      .Method("Pick", &Morango::Pick);
  registry.Add<PlayerWasHereTeller>("PlayerWasHereTeller");

  // Movers and rotators.
  registry.Add<ObjectMover>("ObjectMover")
      .Field("scriptInObject", &ObjectMover::scriptInObject)
      .Field("isLinearMovement", &ObjectMover::isLinearMovement)
      .Field("time", &ObjectMover::time)
      .Field("obj", &ObjectMover::obj)
      .Field("endPos", &ObjectMover::endPos);
  registry.Add<ObjectMover2>("ObjectMover2")
      .Field("onlyIfPlayerInside", &ObjectMover2::onlyIfPlayerInside)
      .Field("speed", &ObjectMover2::speed)
      .Field("obj", &ObjectMover2::obj);
  registry.Add<ObjectMoverAtivator>("ObjectMoverAtivator");
  registry.Add<CircularMover>("CircularMover")
      .Field("isClockRotation", &CircularMover::isClockRotation)
      .Field("keepChildRotationUp", &CircularMover::keepChildRotationUp)
      .Field("speed", &CircularMover::speed)
      .Field("childDistanceFromCenter", &CircularMover::childDistanceFromCenter);
  registry.Add<ObjectRotator>("ObjectRotator")
      .Field("randInitialRotation", &ObjectRotator::randInitialRotation)
      .Field("speed", &ObjectRotator::speed)
      .Field("ativo", &ObjectRotator::ativo)
      .Field("sentidoAntiHorario", &ObjectRotator::sentidoAntiHorario);
  registry.Add<ObjectRotatorStep>("ObjectRotatorStep")
      .Field("ativo", &ObjectRotatorStep::ativo)
      .Field("stepSecs", &ObjectRotatorStep::stepSecs)
      .Field("sentidoAntiHorario", &ObjectRotatorStep::sentidoAntiHorario);
  registry.Add<AimAtTargetAngle>("AimAtTargetAngle")
      .Field("target", &AimAtTargetAngle::target)
      .Field("angleOffet", &AimAtTargetAngle::angleOffet);
  registry.Add<KeepRotation>("KeepRotation").Field("rotationToKeep", &KeepRotation::rotationToKeep);
  registry.Add<SelfDestroyIn>("SelfDestroyIn").Field("secsToDestroy", &SelfDestroyIn::secsToDestroy);
  registry.Add<RotationSinMovements>("RotationSinMovements")
      .Field("speed", &RotationSinMovements::speed)
      .Field("range", &RotationSinMovements::range)
      .Field("learp", &RotationSinMovements::learp);
}

}  // namespace gyre
