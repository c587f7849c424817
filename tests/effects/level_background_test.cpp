// The level sky: how the folder's pictures split into backgrounds and decorations, and shipped
// levels that look the same on every visit and in separate runs, whichever level came first.
#include "effects/level_background.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_registry.h"
#include "core/level_catalogue.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/json_content.h"
#include "platform/platform_registry.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "support/test_key.h"

namespace gyre {
namespace {

// Only the part of the path after the folder is given, so ownership in these tests rests on the
// file name and the two sides.
BackgroundPicture Pic(std::string name, float w, float h) { return {"Textures/backgrounds2/" + std::move(name), {w, h}}; }

TEST(LevelBackgroundPictures, SplitAndOwnership) {
  const std::vector<BackgroundPicture> loaded = {Pic("sky01", 256, 256), Pic("sky01_d01", 64, 64),
                                                 Pic("sky01_d02", 96, 96), Pic("sky02", 255.6f, 256.4f),
                                                 Pic("sky03", 256, 256), Pic("sky09_d01", 256, 96)};
  std::vector<BackgroundPicture> backgrounds, decorations;
  LevelBackground::SplitPictures(loaded, backgrounds, decorations);
  ASSERT_EQ(backgrounds.size(), 3u);  // sizes are rounded per side
  EXPECT_EQ(backgrounds[1].path, "Textures/backgrounds2/sky02");
  ASSERT_EQ(decorations.size(), 3u);
  EXPECT_EQ(decorations[0].path, "Textures/backgrounds2/sky09_d01") << "decorations in reverse load order";
  EXPECT_EQ(decorations[2].path, "Textures/backgrounds2/sky01_d01");

  // Ownership goes by name: sky01 owns sky01_d01 and sky01_d02. No background is called sky09, so
  // sky09_d01 belongs to none of the three and the counts add up to 2, not 3.
  struct Case {
    size_t background;
    size_t owned;
  } cases[] = {{0, 2}, {1, 0}, {2, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(LevelBackground::DecorationsOf(backgrounds[c.background], decorations).size(), c.owned)
        << backgrounds[c.background].path;

  // A folder of backgrounds only has no decoration for anyone.
  LevelBackground::SplitPictures({Pic("sky01", 256, 256), Pic("sky02", 256, 256)}, backgrounds, decorations);
  // Both vectors still hold the first split's results, so an empty list here also shows that
  // SplitPictures replaces old content instead of appending to it.
  EXPECT_TRUE(decorations.empty());
  EXPECT_TRUE(LevelBackground::DecorationsOf(backgrounds[0], decorations).empty());
}

TEST(LevelBackgroundPictures, TintIsSoftAndOpaque) {
  for (int seed = 0; seed < 50; ++seed) {
    // Reseeding in each round makes the tint reproducible, so a failing draw can be repeated from
    // its seed alone.
    SharedRandom::InitState(seed);
    const Color c = LevelBackground::DrawTint();
    // The largest channel is the brightness and (hi - lo) / hi the saturation, as in HSV. At the
    // limits, 0.95 and 0.15, the smallest channel is 0.95 * 0.85 = 0.8075.
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    EXPECT_GE(hi, 0.95f - 1e-5f);
    EXPECT_LE((hi - lo) / hi, 0.15f + 1e-5f) << "saturation at most 0.15";
    EXPECT_EQ(c.a, 1);
  }
}

// What a player sees of a level's sky.
struct Look {
  std::string picture;
  Color tint;
  // Numbers are written with std::to_string, so two looks count as equal when positions and scales
  // agree to six decimals.
  std::vector<std::string> decorations;  // picture @ x, y, scale
  bool operator==(const Look&) const = default;
};

// One run of the game: a fresh engine and store on the shipped content.
class GameRun {
 public:
  GameRun() {
    RegisterPlatformComponents(registry_);
    RegisterGameComponents(registry_);
    content_ = std::make_unique<JsonContentLibrary>(std::make_unique<DirectoryContentFiles>(GYRE_CONTENT_DIR), registry_, false);
    engine_ = std::make_unique<Engine>(
        EngineOptions{.realClock = &clock_, .store = &store_, .settings = &settings_, .content = content_.get()});
    LEVEL::UnlockAllLevels(*engine_);
  }

  Look Visit(const std::string& scene) {
    EXPECT_TRUE(engine_->LoadSceneNow(scene));
    // The sky is read after two frames, so the comparison covers what the components have set up
    // by then and not just the loaded scene.
    engine_->StepHeadless(clock_);
    engine_->StepHeadless(clock_);
    Look look;
    auto* bg = engine_->FindObjectOfType<LevelBackground>();
    EXPECT_NE(bg, nullptr) << scene;
    // EXPECT_NE records a failure but carries on, so the null case has to leave here with an empty
    // look before bg is used.
    if (!bg) return look;
    EXPECT_GE(bg->shownIndex(), 0);
    if (bg->mainBackground) look.picture = bg->mainBackground->sprite;
    if (GameObject* raw = engine_->FindWithTag("BackgroundRawImg"))
      if (auto* r = raw->GetComponent<SpriteRenderer>()) look.tint = r->color;
    for (const auto& d : bg->decorations()) {
      // Empty slots are left out, so the size of the list counts decorations that exist.
      if (!d) continue;
      const Transform& t = d->transform();
      look.decorations.push_back(d->GetComponent<SpriteRenderer>()->sprite + " @ " + std::to_string(t.position().x) +
                                 ", " + std::to_string(t.position().y) + ", " + std::to_string(t.localScale().x));
    }
    return look;
  }

 private:
  // Members are destroyed in reverse order. The engine, declared last, goes first, while the
  // content, clock, store and settings it was given pointers to still exist.
  ComponentRegistry registry_;
  std::unique_ptr<JsonContentLibrary> content_;
  ManualRealClock clock_;
  MemoryStore store_;
  Settings settings_{.encryptionKey = testing::kTestKey};
  std::unique_ptr<Engine> engine_;
};

// The first run is gone before the second starts, which imitates a restart: each has its own store
// and engine, and only process-wide state could pass between them.
TEST(LevelBackgroundLook, SameOnEveryVisitAndAcrossRuns) {
  Look first, again, otherRun, otherLevel;
  {
    GameRun run;
    first = run.Visit("level3");
    otherLevel = run.Visit("level5");
    again = run.Visit("level3");
  }
  {
    GameRun run;  // a restart that goes to another level first
    run.Visit("level5");
    otherRun = run.Visit("level3");
  }
  EXPECT_FALSE(first.picture.empty());
  EXPECT_GE(first.decorations.size(), 6u) << "count + 1 decorations, count in [5, 10)";
  EXPECT_LE(first.decorations.size(), 10u);
  EXPECT_EQ(again, first) << "the first visit draws no extra values";
  EXPECT_EQ(otherRun, first) << "the table does not depend on the level that needed it first";
  // Another level has to look different, or the equalities above would also hold if every level
  // drew the same sky.
  EXPECT_NE(otherLevel.decorations, first.decorations);
}

}  // namespace
}  // namespace gyre
