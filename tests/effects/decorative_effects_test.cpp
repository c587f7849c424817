// The decorative components: the loop burst's pairs and timing, rain that never falls at a
// chance of 0, a paused game freezing drops and drifts, the pulses, and the accessibility
// setting that leaves flashes out.
#include <gtest/gtest.h>

#include <cmath>

#include "core/fake_db.h"
#include "effect_scene.h"
#include "effects/blur_group.h"
#include "effects/color_grading.h"
#include "effects/do_translate.h"
#include "effects/final_loop_particle_system_setup.h"
#include "effects/loop_effect_test.h"
#include "effects/main_menu_background.h"
#include "effects/post_process_setup.h"
#include "effects/pulses.h"
#include "effects/rain.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/tween.h"

namespace gyre::effects_test {
namespace {

TEST(LoopBurst, PairsAndTiming) {
  using Pair = LoopEffectTest::BurstPair;
  // Picture i goes with picture n - 1 - i and starts i / n of the spread later: for 8 pictures
  // over 1 s, the second pair waits 0.125 s.
  const auto eight = LoopEffectTest::BurstPairs(8, 1);
  ASSERT_EQ(eight.size(), 4u);
  EXPECT_EQ(eight[0], (Pair{0, 7, 0}));
  EXPECT_EQ(eight[1], (Pair{1, 6, 0.125f}));
  EXPECT_EQ(eight[3], (Pair{3, 4, 0.375f}));
  // The last pair's delay of 0.375 s plus its 0.5 s of movement.
  EXPECT_FLOAT_EQ(LoopEffectTest::ShowAgainAfter(8, 0.5f, 1), 0.875f);
  const auto five = LoopEffectTest::BurstPairs(5, 1);
  ASSERT_EQ(five.size(), 2u) << "the middle picture of an odd burst does not move";
  // Five pictures give 0-4 and 1-3, the second pair after 1 / 5 s; picture 2 would be its own
  // partner.
  EXPECT_EQ(five[1], (Pair{1, 3, 0.2f}));
  EXPECT_TRUE(LoopEffectTest::BurstPairs(1, 1).empty());
  EXPECT_TRUE(LoopEffectTest::BurstPairs(0, 1).empty());
}

// A loop of scale 1.5 carrying a picture and a burst of eight. The burst's fields are filled in
// before Build, which creates the pictures from them.
struct Burst {
  EffectScene scene;
  SpriteRenderer* picture = nullptr;
  LoopEffectTest* burst = nullptr;

  Burst() : scene(1.5f) {
    Transform* loopT = &scene.loop->transform();
    picture = scene.engine.CreateObject("Picture", loopT)->AddComponent<SpriteRenderer>();
    GameObject* o = scene.engine.CreateUnbuilt("Burst", loopT);
    burst = o->AddComponent<LoopEffectTest>();
    burst->howMany = 8;
    burst->sp = "Textures/star";
    burst->loopSpriteRender = picture;
    scene.engine.Build(o);
  }
};

TEST(LoopBurstScene, PicturesOnACircleAndTheLoopPictureBlinks) {
  Burst b;
  ASSERT_EQ(b.burst->effectTransforms.size(), 8u);
  const Vec2 c = b.scene.loop->transform().position();
  // The distance equals the loop's scale, which shows that the circle grows with the loop.
  for (const auto& t : b.burst->effectTransforms) EXPECT_NEAR(Vec2::Distance(t->transform().position(), c), 1.5f, 1e-4f);

  b.scene.loop->OnPlayerInLoopChanged.Invoke(true);
  EXPECT_EQ(b.burst->burstCount(), 1);
  EXPECT_FALSE(b.picture->enabled());
  b.scene.loop->OnPlayerInLoopChanged.Invoke(true);
  EXPECT_EQ(b.burst->burstCount(), 1) << "a repeated value runs nothing";
  // The two runs end at 0.86 and 0.89 s, either side of the 0.875 s at which the picture returns.
  b.scene.Run(0.86);
  EXPECT_FALSE(b.picture->enabled());
  b.scene.Run(0.03);
  EXPECT_TRUE(b.picture->enabled()) << "shown again 0.875 s of real time after the change";

  // The picture is visible again at this point, so the second burst starts from a finished first
  // one.
  b.scene.loop->OnPlayerInLoopChanged.Invoke(false);
  EXPECT_EQ(b.burst->burstCount(), 2) << "leaving bursts too";
}

TEST(LoopBurstScene, RealTimeShowsThePictureEvenWhilePaused) {
  Burst b;
  b.scene.loop->OnPlayerInLoopChanged.Invoke(true);
  // Stopped after the burst has begun: scaled time stands still from here, and only a wait in real
  // time can reach 0.875 s.
  b.scene.engine.SetTimeScale(0);
  b.scene.Run(0.9);
  EXPECT_TRUE(b.picture->enabled());
}

TEST(LoopBurstScene, ReducedFlashesLeaveTheBurstOut) {
  Burst b;
  // Set before the event. With no burst the picture must stay on as well, since hiding it would
  // itself be a blink.
  FakeDB::SetReduceFlashes(b.scene.engine, true);
  b.scene.loop->OnPlayerInLoopChanged.Invoke(true);
  EXPECT_EQ(b.burst->burstCount(), 0);
  EXPECT_TRUE(b.picture->enabled());
}

// A spawner with a chosen chance and a tick of 0.1 s, both set before it is built.
struct Rain {
  EffectScene scene;
  RainSpawner* spawner = nullptr;
  explicit Rain(float chance) {
    GameObject* o = scene.engine.CreateUnbuilt("Rain");
    spawner = o->AddComponent<RainSpawner>();
    spawner->spawnChance = chance;
    spawner->timeToSpawn = 0.1f;
    scene.engine.Build(o);
  }
};

TEST(RainScene, ChanceZeroDrawsButNeverSpawns) {
  Rain rain(0);
  // 105 frames hold nine ticks of 11 frames, 99 in all; a tenth would need 110.
  rain.scene.Run(1.05);
  // A tick fires once the timer exceeds 0.1 s: every 11 frames of 0.01 s.
  EXPECT_EQ(rain.spawner->draws(), 9);
  // Each tick still draws a number, but a chance of 0 must turn every draw down.
  EXPECT_EQ(rain.spawner->spawned(), 0);
}

TEST(RainScene, PausedSpawnerAndDropsStandStill) {
  Rain rain(1);
  // Stops half way to the first tick, so the timer is above zero with no draw made. A timer that
  // was reset or kept running during the pause would show.
  rain.scene.Run(0.05);
  const float timer = rain.spawner->timer;
  GameObject* drop = rain.scene.engine.CreateObject("Drop");
  // Added before the particle, which finds the trail on its own object; the test never assigns it.
  drop->AddComponent<TrailRenderer>();
  auto* particle = drop->AddComponent<RainParticle>();
  particle->speed = 100;
  particle->SetSize(0.01f);
  // The trail is six times as wide as the size given: 6 × 0.01.
  EXPECT_FLOAT_EQ(particle->trail->startWidth, 0.06f);
  GameObject* drifter = rain.scene.engine.CreateObject("Drifter");
  // Turned by 90 degrees, its own x axis points up in the world, so moving along {1, 0} must
  // change y only.
  drifter->transform().SetRotation(90);
  auto* drift = drifter->AddComponent<DoTranslate>();
  drift->dir = {1, 0};
  drift->speed = 2;

  rain.scene.engine.SetTimeScale(0);
  const Vec2 dropAt = drop->transform().position(), driftAt = drifter->transform().position();
  // A full second would bring several ticks and a fall of 100 units if anything still ran on
  // unpaused time.
  rain.scene.Run(1);
  EXPECT_EQ(drop->transform().position(), dropAt);
  EXPECT_EQ(drifter->transform().position(), driftAt);
  EXPECT_FLOAT_EQ(rain.spawner->timer, timer);
  EXPECT_EQ(rain.spawner->draws(), 0);

  rain.scene.engine.SetTimeScale(1);
  rain.scene.Run(0.5);
  // Half a second at speed 100 is 50 units. A frame covers one unit, so the tolerance allows about
  // a frame of difference.
  EXPECT_NEAR(drop->transform().position().y - dropAt.y, -50, 1.5f) << "falls along its own down axis";
  // 2 units a second for half a second.
  EXPECT_NEAR(drifter->transform().position().y - driftAt.y, 1, 0.05f) << "drifts along its own x axis";
  EXPECT_NEAR(drifter->transform().position().x - driftAt.x, 0, 1e-4f);
}

TEST(BlurGroupScene, OrdersItsPicturesAndFreezesWhilePaused) {
  EffectScene scene;
  GameObject* group = scene.engine.CreateUnbuilt("Group");
  // The children exist before the group is built, so BlurGroup finds all three when it collects
  // its sprites.
  for (int i = 0; i < 3; ++i) scene.engine.CreateUnbuilt("Blur", &group->transform())->AddComponent<SpriteRenderer>();
  auto* blur = group->AddComponent<BlurGroup>();
  scene.engine.Build(group);
  ASSERT_EQ(blur->sprites.size(), 3u);
  // Orders run -1, -2, -3, which draws each picture behind the one before it.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(blur->sprites[static_cast<size_t>(k)]->sortingOrder, -(k + 1));
  scene.Run(3);  // every drift has started (at most 3 × 0.8 s)
  scene.engine.SetTimeScale(0);
  std::vector<Vec2> at;
  for (const auto& s : blur->sprites) at.push_back(s->transform().localPosition());
  scene.Run(1);
  // Compared exactly, since a paused drift must not move by even a rounding step.
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(blur->sprites[k]->transform().localPosition(), at[k]);
  scene.engine.SetTimeScale(1);
  scene.Run(0.5);
  for (size_t k = 0; k < 3; ++k) {
    const Vec2 p = blur->sprites[k]->transform().localPosition();
    // Still moving after the pause: the drifts were held and not ended.
    EXPECT_NE(p, at[k]);
    EXPECT_LE(p.Length(), 1 + 1e-4f) << "drifts toward a unit vector and back";
  }
}

TEST(Pulses, HeartBeatForGOWobblesWhileEnabled) {
  EffectScene scene;
  GameObject* o = scene.engine.CreateUnbuilt("Heart");
  auto* beat = o->AddComponent<HeartBeatForGO>();
  beat->multiplier = 1.5f;
  beat->timeBetween = 0.2f;
  beat->duration = 0.5f;
  scene.engine.Build(o);
  // Half of the 0.2 s wait. The next run ends at 0.25 s, 0.05 s into the beat.
  scene.Run(0.1);
  EXPECT_EQ(o->transform().localScale(), (Vec2{1, 1})) << "waits timeBetween first";
  scene.Run(0.15);
  EXPECT_GT(o->transform().localScale().x, 1.05f);
  const size_t running = scene.engine.tweens().RunningCount();
  // Disabling must stop the running tween at once; exactly one fewer shows that it ends this beat
  // and leaves the rest alone.
  beat->SetEnabled(false);
  EXPECT_EQ(scene.engine.tweens().RunningCount(), running - 1);
}

TEST(ColorGrading, NeutralIsIdentityAndTheMenuGradeIsWarmPink) {
  const ColorGradingSettings neutral;
  const Color c{0.2f, 0.5f, 0.9f, 0.7f};
  const Color g = GradeColor(c, neutral);
  EXPECT_NEAR(g.r, c.r, 1e-5f);
  EXPECT_NEAR(g.g, c.g, 1e-5f);
  EXPECT_NEAR(g.b, c.b, 1e-5f);
  // Alpha is compared exactly because grading passes it through, while the colour channels go
  // through arithmetic and may round.
  EXPECT_EQ(g.a, c.a);
  const GradingLayers none = FitGradingLayers(c, neutral);
  EXPECT_EQ(none.overlay.a, 0) << "a neutral grade lays nothing over the picture";
  EXPECT_NEAR(none.multiply.r, 1, 1e-5f);
  EXPECT_NEAR(none.multiply.b, 1, 1e-5f);

  // The settings are given by position: here the second and third lean the colour, and in the next
  // grade the fourth, at -100, takes the saturation away.
  const Color menu = GradeColor({0.5f, 0.5f, 0.5f, 1}, {0, 45, -37, 0, 40, -10});
  EXPECT_LT(menu.g, menu.r) << "a positive tint leans to magenta";
  const Color grey = GradeColor({1, 0, 0, 1}, {0, 0, 0, -100, 0, 0});
  EXPECT_NEAR(grey.r, grey.g, 1e-5f) << "saturation −100 is grey";
}

TEST(ColorGrading, LayersReachTheGradedAverageOfDarkAndLightPictures) {
  const ColorGradingSettings menu{0, 45, -37, 0, 40, -10}, darker{0, 0, 0, 0, -50, 0};
  // Each case grades a picture's average colour in two ways, exactly with GradeColor and through
  // the two fitted layers, and wants the same result within 0.02. A tint of at most 1 can only
  // darken, so the brightening cases depend on the overlay.
  struct Case {
    Color average;
    ColorGradingSettings grade;
    bool overlay;  // brightening needs the overlay; darkening is the tint alone
  } cases[] = {
      {{0.13f, 0.25f, 0.34f, 1}, menu, true},   // the dark menu sky
      {{0.02f, 0.02f, 0.05f, 1}, menu, true},   // nearly black
      {{0.45f, 0.4f, 0.5f, 1}, menu, true},     // a mid-tone sky
      {{0.5f, 0.5f, 0.5f, 1}, darker, false},
  };
  for (const Case& c : cases) {
    const GradingLayers l = FitGradingLayers(c.average, c.grade);
    const Color want = GradeColor(c.average, c.grade), got = l.Apply(c.average);
    EXPECT_NEAR(got.r, want.r, 0.02f) << c.average.r;
    EXPECT_NEAR(got.g, want.g, 0.02f) << c.average.r;
    EXPECT_NEAR(got.b, want.b, 0.02f) << c.average.r;
    EXPECT_EQ(l.overlay.a > 0, c.overlay) << c.average.r;
    // Values outside 0 to 1 could not be used as a sprite's colour and opacity.
    for (float v : {l.multiply.r, l.multiply.g, l.multiply.b, l.overlay.r, l.overlay.g, l.overlay.b, l.overlay.a}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 1);
    }
    // The picture keeps most of its own contrast: a lighter or darker pixel stays so.
    const Color lighter = l.Apply({c.average.r + 0.1f, c.average.g + 0.1f, c.average.b + 0.1f, 1});
    // The input is brighter by 0.1 in each of three channels, 0.3 in sum, and more than half of
    // that must survive. An overlay that reached the average by covering the picture would fail.
    EXPECT_GT(lighter.r + lighter.g + lighter.b, got.r + got.g + got.b + 0.15f) << c.average.r;
  }
}

TEST(MainMenuColorConfig, GradesTheMenuPictureAndTakesTheGradeOffWhenDisabled) {
  EffectScene scene;
  // Picture and layer name are set before Build, because the overlay is made then and takes its
  // layer, order and size from them.
  GameObject* sky = scene.engine.CreateUnbuilt("LevelBackground");
  auto* picture = sky->AddComponent<SpriteRenderer>();
  picture->sprite = "Textures/backgrounds2/sky02";
  picture->sortingLayerName = "Background";
  auto* grading = sky->AddComponent<MainMenuColorConfig>();
  scene.engine.Build(sky);

  SpriteRenderer* overlay = grading->overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->enabled());
  EXPECT_GT(overlay->color.a, 0.05f) << "the grade brightens the dark sky";
  EXPECT_EQ(overlay->sortingLayerName, "Background");
  // One above the picture, so the overlay lies directly on top of it.
  EXPECT_EQ(overlay->sortingOrder, picture->sortingOrder + 1);
  EXPECT_EQ(overlay->sprite, "Textures/white");
  EXPECT_NEAR(overlay->transform().localScale().x, 16, 1e-4f) << "as large as the 256-pixel picture";
  // The other half of the grade is the picture's own tint, so both layers have to be applied
  // together.
  EXPECT_EQ(picture->color, grading->layers().multiply);

  // Switching off has to undo both halves: the overlay is hidden and the tint returns to white,
  // which leaves the picture's colours unchanged.
  grading->SetEnabled(false);
  EXPECT_FALSE(overlay->enabled());
  EXPECT_EQ(picture->color, (Color{1, 1, 1, 1}));
  grading->SetEnabled(true);
  EXPECT_TRUE(overlay->enabled());
  // Enabling again must reuse the overlay; a second one on top would brighten the picture twice.
  EXPECT_EQ(sky->transform().children().size(), 1u) << "one overlay however often enabled";
}

TEST(PostProcessSetup, SwitchesTheGradeOffAndTheLastLoopDrawsOpaqueParticles) {
  EffectScene scene;
  GameObject* sky = scene.engine.CreateUnbuilt("LevelBackground");
  auto* picture = sky->AddComponent<SpriteRenderer>();
  picture->sprite = "Textures/backgrounds2/sky02";
  auto* grading = sky->AddComponent<MainMenuColorConfig>();
  scene.engine.Build(sky);
  // The grade has to be on at this point, or the checks after the setup is built would pass
  // without it doing anything.
  ASSERT_TRUE(grading->overlay()->enabled());

  GameObject* setup = scene.engine.CreateUnbuilt("PostProcess");
  auto* layer = setup->AddComponent<SpriteRenderer>();
  auto* off = setup->AddComponent<PostProcessSetup>();
  // Both targets are assigned before Build, since building the setup is what switches them off.
  off->postProcessVolume = grading;
  off->postProcessLayer = layer;
  scene.engine.Build(setup);
  EXPECT_FALSE(grading->enabled());
  EXPECT_FALSE(layer->enabled());
  EXPECT_FALSE(grading->overlay()->enabled());
  // Disabling the grading component runs its own clean-up, so the tint is gone as well as the
  // overlay.
  EXPECT_EQ(picture->color, (Color{1, 1, 1, 1})) << "no colour grading is applied";

  GameObject* sparkle = scene.engine.CreateUnbuilt("LastLoopParticles");
  auto* particles = sparkle->AddComponent<ParticleSystem>();
  // Both textures are offered and the component takes the solid one. It finds the particle system
  // on its own object, so that one is added first.
  auto* material = sparkle->AddComponent<FinalLoopParticleSystemSetup>();
  material->withTransparency = "Textures/particle";
  material->noTransparency = "Textures/particle_solid";
  scene.engine.Build(sparkle);
  EXPECT_EQ(material->particleRenderer.Get(), particles);
  EXPECT_EQ(particles->sprite, "Textures/particle_solid");
}

}  // namespace
}  // namespace gyre::effects_test
