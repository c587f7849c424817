// The intro played headless from the shipped scene: the input is taken away on the first frame,
// the ball falls under script control while the camera follows it, and after 7 s of game time the
// level is won and the main menu loads, with the move on to level 1 pending.
#include "challenges/intro_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/app_context.h"
#include "camera/camera_tracker.h"
#include "core/fake_db.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "ui/hud/input_canvas.h"
#include "mechanics/player.h"
#include "mechanics/player_input.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_schedule.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/transform.h"

namespace gyre {
namespace {

constexpr int kFps = 60;

struct IntroScene : ::testing::Test {
  std::unique_ptr<AppContext> ctx;
  std::vector<long long> presses;

  void SetUp() override {
    GlobalOptions globals;
    globals.headless = true;
    ctx = std::make_unique<AppContext>(globals,
                                       AppContextOptions{.store = StoreChoice::MemoryUnlessDataDir, .manualClock = true});
    ctx->AddHeadlessSystems();
    ASSERT_TRUE(engine().LoadSceneNow("intro"));
    ASSERT_NE(Intro(), nullptr);
    if (PlayerInput* input = PlayerInput::InstanceOrNull())
      input->OnPlayerClickDown.Subscribe([this] { presses.push_back(engine().time().frameCount); });
  }
  Engine& engine() { return ctx->engine(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine().StepHeadless(*ctx->manualClock());
  }
  IntroLevel* Intro() const { return ctx->engine().FindObjectOfType<IntroLevel>(); }
  Player* Ball() const { return Player::InstanceOrNull(); }
};

TEST_F(IntroScene, FirstFrameTakesTheInputAwayAndSetsTheSceneUp) {
  Frames(1);
  IntroLevel& intro = *Intro();
  ASSERT_NE(intro.pInput.Get(), nullptr);
  EXPECT_FALSE(intro.pInput->enabled());
  ASSERT_NE(intro.inputCanvas.Get(), nullptr);
  EXPECT_FALSE(intro.inputCanvas->activeSelf());
  ASSERT_NE(intro.mainCamera.Get(), nullptr);
  EXPECT_EQ(intro.mainCamera->backgroundColor, (Color{1, 1, 1, 1}));
  ASSERT_NE(intro.ct.Get(), nullptr);
  EXPECT_FLOAT_EQ(intro.ct->minimumOrthographicSize, IntroLevel::kMinOrthoSize);
  ASSERT_NE(intro.backgroundImage.Get(), nullptr);
  EXPECT_LT(intro.backgroundImage->color.a, 0.05f);
  ASSERT_NE(intro.backgroundSprite.Get(), nullptr);
  EXPECT_NEAR(intro.backgroundSprite->transform().position().y, Ball()->transform().position().y, 1.0f);
}

TEST_F(IntroScene, TheBallFallsUnderScriptControlWhileTheCameraFollowsIt) {
  Frames(2);
  IntroLevel& intro = *Intro();
  EXPECT_TRUE(intro.playerDownConstantly);
  ASSERT_NE(Ball()->rb.Get(), nullptr);
  EXPECT_FALSE(Ball()->rb->simulated());
  ASSERT_EQ(static_cast<CameraTracker*>(intro.ct.Get())->Targets().size(), 1u);
  EXPECT_EQ(static_cast<CameraTracker*>(intro.ct.Get())->Targets()[0].Get(), &Ball()->gameObject());

  const float y0 = Ball()->transform().position().y;
  Frames(kFps);  // one second: the speed grows from 50 towards 100 units/s
  const float fell = y0 - Ball()->transform().position().y;
  EXPECT_GT(fell, 50.0f);
  EXPECT_LT(fell, 65.0f);
  EXPECT_GT(intro.downSpeed, 55.0f);
  Frames(5 * kFps);
  EXPECT_FLOAT_EQ(intro.downSpeed, IntroLevel::kDownSpeedTo);
  // The ball spins at the scene's rotation speed (240 degrees/s) while it falls.
  EXPECT_NE(Ball()->transform().rotation(), 0.0f);
  // The camera has followed the ball down.
  EXPECT_NEAR(intro.ct->transform().position().y, Ball()->transform().position().y, 15.0f);
  EXPECT_TRUE(Ball()->Alive());
}

TEST_F(IntroScene, TheFallingBallsTrailFadesOutWithinTheView) {
  // At 50 to 100 units/s the trail's own 0.4 s would reach across the whole view (20 units), a
  // solid bar hanging from the top; it keeps a short streak's length instead.
  TrailRenderer* trail = Ball()->trail.Get();
  ASSERT_NE(trail, nullptr);
  const float ownTime = trail->time;
  Frames(2);
  for (int second = 1; second <= 4; ++second) {
    SCOPED_TRACE(second);
    Frames(kFps);
    ASSERT_GT(trail->positionCount(), 1);
    const float head = Ball()->transform().position().y;
    float tail = head;
    for (int i = 0; i < trail->positionCount(); ++i) tail = std::max(tail, trail->GetPosition(i).y);
    const float oneFrame = Intro()->downSpeed / kFps;
    EXPECT_LE(tail - head, IntroLevel::kFallTrailLength + oneFrame);
    EXPECT_GE(tail - head, IntroLevel::kFallTrailLength / 2);
  }
  Intro()->ActivatePlayerPhysics();
  EXPECT_FLOAT_EQ(trail->time, ownTime) << "the ball's own trail comes back with physics";
}

TEST_F(IntroScene, TheBackgroundPictureJumpsToTheBallOnlyWhenItIsLeftFarBehind) {
  Frames(2);
  IntroLevel& intro = *Intro();
  Transform& bg = intro.backgroundSprite->transform();
  const float start = bg.position().y;
  Frames(kFps);  // about 55 units down: within reach of the picture
  EXPECT_FLOAT_EQ(bg.position().y, start);
  Frames(3 * kFps);  // beyond 192 units: the picture has caught up with the ball once
  EXPECT_LT(bg.position().y, start - IntroLevel::kBackgroundFollowDistance);
  EXPECT_LE(Ball()->transform().position().y - bg.position().y, 0.5f);
}

TEST_F(IntroScene, TheScriptedFallStopsBelowTheDeepestPoint) {
  Frames(2);
  IntroLevel& intro = *Intro();
  Ball()->transform().SetPosition({0, IntroLevel::kFallEndY + 1});
  Frames(2);
  EXPECT_FALSE(intro.playerDownConstantly);
  const float y = Ball()->transform().position().y;
  Frames(3);
  EXPECT_FLOAT_EQ(Ball()->transform().position().y, y);  // out of the simulation and no longer moved
}

TEST_F(IntroScene, IsWonWithoutThePlayerAndLandsOnLevelOneThroughTheMainMenu) {
  // Presses during the whole intro do nothing: the input is off.
  InputSchedule schedule;
  for (int f = 30; f < 8 * kFps; f += 45) {
    schedule.Press(f, "Fire1");
    schedule.Release(f + 3, "Fire1");
  }
  InputSystem::Of(engine())->SetSchedule(schedule, engine().time().frameCount);

  Frames(7 * kFps - 10);
  EXPECT_EQ(engine().activeSceneName(), "intro");
  EXPECT_FALSE(FakeDB::IsLevelWinned(engine(), 0));

  Frames(20);  // past 7 s of game time: the win
  EXPECT_TRUE(FakeDB::IsLevelWinned(engine(), 0));
  EXPECT_EQ(FakeDB::lastLevelWinned(engine()), 0);
  EXPECT_TRUE(LEVEL::IsUnlocked(engine(), 1));
  EXPECT_TRUE(FakeDB::LevelTransitionActive(engine()));
  EXPECT_EQ(FakeDB::LevelTransitionTo(engine()), 1);
  EXPECT_EQ(engine().activeSceneName(), "intro");

  Frames(kFps);  // 0.8 s of real time later the main menu takes over
  EXPECT_EQ(engine().activeSceneName(), "mainMenu");
  EXPECT_TRUE(presses.empty());

  Frames(3 * kFps);  // the main menu moves on to level 1 by itself
  EXPECT_EQ(engine().activeSceneName(), LEVEL::GetLevelData(1).buildName);
  EXPECT_FALSE(FakeDB::LevelTransitionActive(engine()));
}

TEST_F(IntroScene, PausingStretchesTheFall) {
  Frames(2);
  IntroLevel& intro = *Intro();
  const float y = Ball()->transform().position().y;
  engine().SetTimeScale(0);
  Frames(10 * kFps);
  EXPECT_FLOAT_EQ(Ball()->transform().position().y, y);
  EXPECT_FALSE(FakeDB::IsLevelWinned(engine(), 0));
  EXPECT_TRUE(intro.playerDownConstantly);
  engine().SetTimeScale(1);
  Frames(8 * kFps);
  EXPECT_TRUE(FakeDB::IsLevelWinned(engine(), 0));
}

}  // namespace
}  // namespace gyre
