/*
 * Ties the names used in scene content to C++ types and members. Each Add call names one component
 * type, and the calls chained to it list the members that content can reach, some with a permitted
 * range. A member left out of its chain is run-time state or is looked up by the component itself.
 * The strings are the contract with the content, so renaming a C++ member must leave its string
 * alone, or existing scenes no longer match.
 */
#include "challenges/challenges_components.h"

#include "challenges/balanco_challenge.h"
#include "challenges/cannon_challenge_manager.h"
#include "challenges/challenge1_mechanic.h"
#include "challenges/challenge2_mechanic.h"
#include "challenges/end_game_level.h"
#include "challenges/intro_level.h"
#include "challenges/spike_knife.h"
#include "challenges/spike_knife_spawner.h"
#include "challenges/spiked_wall.h"
#include "core/camera_framing.h"
#include "core/level_ball.h"
#include "core/level_cannon.h"
#include "core/level_loop.h"
#include "core/level_swing.h"
#include "core/pause_menu.h"
#include "core/speedrun_clock.h"
#include "platform/audio/audio_source.h"
#include "platform/field_codec.h"
#include "platform/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gyre {

void RegisterChallengesComponents(ComponentRegistry& registry) {
  // downSpeed from the content holds only until IntroRoutine's tween starts writing its own 50 to
  // 100 units/s. ActivatePlayerPhysics is registered as a method, so that a scene can hand the
  // ball back to physics by name.
  registry.Add<IntroLevel>("IntroLevel")
      .Field("ct", &IntroLevel::ct)
      .Field("backgroundSprite", &IntroLevel::backgroundSprite)
      .Field("backgroundImage", &IntroLevel::backgroundImage)
      .Field("inputCanvas", &IntroLevel::inputCanvas)
      .Field("downSpeed", &IntroLevel::downSpeed)
      .Field("rotationSpeed", &IntroLevel::rotationSpeed)
      .Method("ActivatePlayerPhysics", &IntroLevel::ActivatePlayerPhysics);

  registry.Add<SpikeKnife>("SpikeKnife")
      .Field("speed", &SpikeKnife::speed)
      .Field("line", &SpikeKnife::line)
      .Field("spriteRender", &SpikeKnife::spriteRender)
      .Field("edgeColl", &SpikeKnife::edgeColl);
  registry.Add<SpikeKnifeSpawner>("SpikeKnifeSpawner")
      .Field("mainLoopT", &SpikeKnifeSpawner::mainLoopT)
      .Field("spikeBallPF", &SpikeKnifeSpawner::spikeBallPF);
  // The burst intervals have a lower limit of 0.05 s, while the spawn intervals within a burst may
  // go down to 0. Nothing here compares a minimum with its maximum, so content has to keep each
  // pair in order. timeToWinInitialValue is not offered, because it is derived from timeToWin.
  registry.Add<Challenge1Mechanic>("Challenge1Mechanic")
      .Field("spawner", &Challenge1Mechanic::spawner)
      .Field("minSpawnInterval", &Challenge1Mechanic::minSpawnInterval, Within{0.0f, 60.0f})
      .Field("maxSpawnInterval", &Challenge1Mechanic::maxSpawnInterval, Within{0.0f, 60.0f})
      .Field("minBurstInterval", &Challenge1Mechanic::minBurstInterval, Within{0.05f, 60.0f})
      .Field("maxBurstInterval", &Challenge1Mechanic::maxBurstInterval, Within{0.05f, 60.0f})
      .Field("forceMultiplier", &Challenge1Mechanic::forceMultiplier, Within{0.0f, 10000.0f})
      .Field("mainLoop", &Challenge1Mechanic::mainLoop)
      .Field("lastLoop", &Challenge1Mechanic::lastLoop)
      .Field("flashImage", &Challenge1Mechanic::flashImage)
      .Field("timeToWin", &Challenge1Mechanic::timeToWin, Within{0.0f, 3600.0f})
      .Field("timeSlider", &Challenge1Mechanic::timeSlider)
      .Field("spriteMaskTransform", &Challenge1Mechanic::spriteMaskTransform);

  // The range for speed is symmetric, so content may choose either direction by the sign.
  registry.Add<SpikedWall>("SpikedWall")
      .Field("active", &SpikedWall::active)
      .Field("speed", &SpikedWall::speed, Within{-1000.0f, 1000.0f})
      .Field("spikesSprite", &SpikedWall::spikesSprite);
  // Only the wall comes from the content; Start finds the ball by its tag.
  registry.Add<Challenge2Mechanic>("Challenge2Mechanic").Field("spikedWall", &Challenge2Mechanic::spikedWall);
  registry.Add<CannonChallengeManager>("CannonChallengeManager")
      .Field("startCannon", &CannonChallengeManager::startCannon)
      .Field("spikedWall", &CannonChallengeManager::spikedWall);

  // The keys are spelt exactly like the members, startPlatformTranform included, and content has
  // to use the same spelling.
  registry.Add<BalancoChallenge>("BalancoChallenge")
      .Field("globalEntradasNecessarias", &BalancoChallenge::globalEntradasNecessarias)
      .Field("balanco", &BalancoChallenge::balanco)
      .Field("startPlatformTranform", &BalancoChallenge::startPlatformTranform)
      .Field("helpMsgCanvas", &BalancoChallenge::helpMsgCanvas)
      .Field("spikesTransform", &BalancoChallenge::spikesTransform);

  // The ball, the input, the speedrun clock and the pause menu are missing from this list because
  // EndGameLevel::Start looks them up. The lower limit of upSpeed rules out a negative value,
  // which would carry the ball away from the height where the rise ends.
  registry.Add<EndGameLevel>("EndGameLevel")
      .Field("ct", &EndGameLevel::ct)
      .Field("canhao", &EndGameLevel::canhao)
      .Field("upSpeed", &EndGameLevel::upSpeed, Within{0.0f, 1000.0f})
      .Field("backgroundSprite", &EndGameLevel::backgroundSprite)
      .Field("backgroundImage", &EndGameLevel::backgroundImage)
      .Field("inputCanvas", &EndGameLevel::inputCanvas)
      .Field("titleCanvasCGroup", &EndGameLevel::titleCanvasCGroup)
      .Field("thanksTxtCGroup", &EndGameLevel::thanksTxtCGroup)
      .Field("byTxtCGroup", &EndGameLevel::byTxtCGroup)
      .Field("runStatusTxtCGroup", &EndGameLevel::runStatusTxtCGroup)
      .Field("runStatusTxt", &EndGameLevel::runStatusTxt)
      .Field("restartBtnCanvasGroup", &EndGameLevel::restartBtnCanvasGroup)
      .Field("openMenuBtnCanvasGroup", &EndGameLevel::openMenuBtnCanvasGroup)
      .Field("downParticles", &EndGameLevel::downParticles)
      .Field("rainSpawner", &EndGameLevel::rainSpawner)
      .Field("endMusicAS", &EndGameLevel::endMusicAS);
}

}  // namespace gyre
