/*
 * Ties the component classes of this folder to the names content uses for them. A single function
 * does it: each Add pairs a type with its name, and the Field calls chained to it pair a string
 * with a member. Those strings are the contract with content, so a member can be renamed in C++ if
 * its string stays, while changing a string breaks the content that uses it. State that the
 * components work out for themselves is left out of the lists.
 */
#include "effects/effects_components.h"

#include "core/level_rotator.h"
#include "effects/balao_effect_line.h"
#include "effects/blur_group.h"
#include "effects/do_translate.h"
#include "effects/final_loop_particle_system_setup.h"
#include "effects/level_background.h"
#include "effects/loop_effect_test.h"
#include "effects/main_menu_background.h"
#include "effects/post_process_setup.h"
#include "effects/pulses.h"
#include "effects/rain.h"
#include "effects/trail_rotator_test.h"
#include "platform/field_codec.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/transform.h"

namespace gyre {

// A component class added to this folder needs an entry here before content can name it, and so
// does a new member that content should set.
void RegisterEffectsComponents(ComponentRegistry& registry) {
  // The two shade lists are parallel: entry i of backgroundShades belongs to entry i of
  // shadedBackgrounds, and the surplus of the longer list is ignored. withSeed and the picture
  // lists are not offered because Awake fills them.
  registry.Add<LevelBackground>("LevelBackground")
      .Field("mainBackground", &LevelBackground::mainBackground)
      .Field("backgroundBaseName", &LevelBackground::backgroundBaseName)
      .Field("shadedBackgrounds", &LevelBackground::shadedBackgrounds)
      .Field("backgroundShades", &LevelBackground::backgroundShades)
      .Field("decorationAlpha", &LevelBackground::decorationAlpha);
  // spriteRend may stay unset, since Awake then takes the renderer on the same object.
  registry.Add<MainMenuBackground>("MainMenuBackground")
      .Field("normalSprite", &MainMenuBackground::normalSprite)
      .Field("mobileSprite", &MainMenuBackground::mobileSprite)
      .Field("spriteRend", &MainMenuBackground::spriteRend);
  // The six numbers are read when the grade is enabled, so a later change shows only after it is
  // enabled again.
  registry.Add<MainMenuColorConfig>("MainMenuColorConfig")
      .Field("colorGrading", &MainMenuColorConfig::colorGrading)
      .Field("temperature", &MainMenuColorConfig::temperature)
      .Field("tint", &MainMenuColorConfig::tint)
      .Field("hueShift", &MainMenuColorConfig::hueShift)
      .Field("saturation", &MainMenuColorConfig::saturation)
      .Field("brightness", &MainMenuColorConfig::brightness)
      .Field("contrast", &MainMenuColorConfig::contrast);
  registry.Add<BalaoEffectLine>("BalaoEffectLine")
      .Field("points", &BalaoEffectLine::points)
      .Field("radius", &BalaoEffectLine::radius)
      .Field("loopSpriteRender", &BalaoEffectLine::loopSpriteRender)
      .Field("animTime", &BalaoEffectLine::animTime)
      .Field("totalAnimTime", &BalaoEffectLine::totalAnimTime);
  // The loop is not listed because Awake looks it up among the parents.
  registry.Add<LoopEffectTest>("LoopEffectTest")
      .Field("howMany", &LoopEffectTest::howMany)
      .Field("sp", &LoopEffectTest::sp)
      .Field("loopSpriteRender", &LoopEffectTest::loopSpriteRender)
      .Field("animTime", &LoopEffectTest::animTime)
      .Field("totalAnimTime", &LoopEffectTest::totalAnimTime);
  registry.Add<TrailRotatorTest>("TrailRotatorTest")
      .Field("t0", &TrailRotatorTest::t0)
      .Field("t1", &TrailRotatorTest::t1)
      .Field("timeToTurnOff", &TrailRotatorTest::timeToTurnOff);
  registry.Add<HeartBeat>("HeartBeat")
      .Field("heathRender", &HeartBeat::heathRender)
      .Field("multiplier", &HeartBeat::multiplier);
  registry.Add<HeartBeatForGO>("HeartBeatForGO")
      .Field("multiplier", &HeartBeatForGO::multiplier)
      .Field("timeBetween", &HeartBeatForGO::timeBetween)
      .Field("duration", &HeartBeatForGO::duration);
  registry.Add<AnimLocalScaleInOutPing>("AnimLocalScaleInOutPing")
      .Field("maxSize", &AnimLocalScaleInOutPing::maxSize)
      .Field("time", &AnimLocalScaleInOutPing::time);
  registry.Add<BlurGroup>("BlurGroup");
  registry.Add<RainSpawner>("RainSpawner")
      .Field("ativo", &RainSpawner::ativo)
      .Field("timeToSpawn", &RainSpawner::timeToSpawn)
      .Field("spawnChance", &RainSpawner::spawnChance)
      .Field("rainParticlePF", &RainSpawner::rainParticlePF);
  // Drops made by RainSpawner get their speed overwritten on spawning.
  registry.Add<RainParticle>("RainParticle").Field("speed", &RainParticle::speed);
  registry.Add<FinalLoopParticleSystemSetup>("FinalLoopParticleSystemSetup")
      .Field("withTransparency", &FinalLoopParticleSystemSetup::withTransparency)
      .Field("noTransparency", &FinalLoopParticleSystemSetup::noTransparency);
  registry.Add<PostProcessSetup>("PostProcessSetup")
      .Field("postProcessLayer", &PostProcessSetup::postProcessLayer)
      .Field("postProcessVolume", &PostProcessSetup::postProcessVolume);
  registry.Add<DoTranslate>("DoTranslate").Field("dir", &DoTranslate::dir).Field("speed", &DoTranslate::speed);
}

}  // namespace gyre
