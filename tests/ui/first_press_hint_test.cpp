#include "ui/hud/first_press_hint.h"

#include <gtest/gtest.h>

#include "level_scene.h"
#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"

namespace gyre {
namespace {

// The first level with a press (campaign level 1) carries the hint.
TEST(FirstPressHint, ShowsTheButtonInUseAndFadesAfterTheFirstPressThatReachesALoop) {
  LevelScene level(1);
  level.Frames(2);
  FirstPressHint* hint = level.engine->FindObjectOfType<FirstPressHint>();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->device(), FirstPressHint::Device::Keyboard) << "no controller plugged in";
  EXPECT_TRUE(hint->keyHint.Get()->activeSelf());
  EXPECT_FALSE(hint->controllerHint.Get()->activeSelf());

  PlaySignals::Of(*level.engine).OnEnterSomeLoop.Invoke({1, true, 0, {}});
  level.Frames(60);
  EXPECT_FALSE(hint->done()) << "the ball's own fall into the first loop is no press";

  level.Tap("Fire1");  // the one button, with neither a key nor the mouse: a controller
  EXPECT_EQ(hint->device(), FirstPressHint::Device::Controller);
  EXPECT_TRUE(hint->controllerHint.Get()->activeSelf());
  EXPECT_FALSE(hint->keyHint.Get()->activeSelf());
  PlaySignals::Of(*level.engine).OnEnterSomeLoop.Invoke({1, true, 0, {}});
  EXPECT_TRUE(hint->done());
  level.Frames(60);
  EXPECT_FALSE(hint->gameObject().activeSelf()) << "faded out and put away";
}

}  // namespace
}  // namespace gyre
