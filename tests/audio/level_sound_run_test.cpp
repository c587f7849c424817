// A level played headless through the sound file backend: the rendered WAV must carry the start,
// entry, hum, jump and win sounds where the game played them, and silence between them.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/sound_man.h"
#include "game/game_manager.h"
#include "game/game_registry.h"
#include "game/level_catalogue.h"
#include "mechanics/loop.h"
#include "mechanics/player.h"
#include "mechanics/player_input.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_schedule.h"
#include "platform/input/input_system.h"
#include "platform/json_content.h"
#include "platform/log.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/platform_registry.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/ui/rect_transform.h"
#include "timing/level_timer_manager.h"

namespace gyre {
namespace {

constexpr int kSamplesPerFrame = 735;  // 44.1 kHz at 60 frames a second

// The level "intro" built in code around the shipped templates: the game manager (which makes the
// level timer from its template), the sound manager template, the press source, a ball above a
// loop that demands one entry, and the last loop far to the right.
class SoundLevel : public ContentLibrary {
 public:
  SoundLevel() { RegisterPlatformComponents(registry_); RegisterGameComponents(registry_); }

  Loop* first = nullptr;
  Loop* last = nullptr;
  Player* ball = nullptr;

  std::vector<std::string> SceneNames() const override { return {"intro", "mainMenu"}; }
  bool HasScene(std::string_view) const override { return true; }
  bool HasTemplate(std::string_view path) const override { return shipped_.HasTemplate(path); }
  GameObject* InstantiateTemplate(Engine& engine, std::string_view path, Vec2 at, float rotation,
                                  Transform* parent) override {
    return shipped_.InstantiateTemplate(engine, path, at, rotation, parent);
  }
  bool BuildScene(Engine& engine, std::string_view name) override {
    if (name != "intro") return true;
    GameObject* cover = engine.CreateUnbuilt("NextLevelTransition");
    cover->AddComponent<RectTransform>()->sizeDelta = {0, 0};
    engine.Build(cover);
    GameObject* manager = engine.CreateUnbuilt("GameManager");
    manager->AddComponent<GameManager>()->levelTimerManagerPf = {"Prefabs/LevelTimerManager"};
    engine.Build(manager);
    engine.Instantiate("Prefabs/SoundMan");
    engine.CreateObject("Input")->AddComponent<PlayerInput>();
    first = MakeLoop(engine, {0, 0}, false);
    last = MakeLoop(engine, {80, 0}, true);
    GameObject* g = engine.CreateUnbuilt("Ball");
    g->SetTag("Player");
    g->transform().SetPosition({0, 15});
    g->AddComponent<Rigidbody2D>()->SetMass(1);
    g->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    ball = g->AddComponent<Player>();
    ball->force = 25;
    ball->minFriction = 0.4f;
    ball->fullBounciness = 0.5f;
    engine.Build(g);
    return true;
  }

 private:
  static Loop* MakeLoop(Engine& engine, Vec2 at, bool isLast) {
    GameObject* g = engine.CreateUnbuilt(isLast ? "LastLoop" : "Loop");
    g->transform().SetPosition(at);
    auto* trigger = g->AddComponent<CircleCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(2);
    GameObject* wall = engine.CreateUnbuilt("Wall", &g->transform());
    std::vector<Vec2> ring;
    for (int i = 0; i < 32; ++i) {
      const float a = 2 * 3.14159265f * static_cast<float>(i) / 32;
      ring.push_back({2.5f * std::cos(a), 2.5f * std::sin(a)});
    }
    auto* edge = wall->AddComponent<EdgeCollider2D>();
    edge->SetPoints(ring);
    edge->SetClosed(true);
    auto* loop = g->AddComponent<Loop>();
    loop->isLastLoop = isLast;
    loop->entradasNecessarias = 1;
    loop->triggerColl = trigger;
    engine.Build(g);
    return loop;
  }

  ComponentRegistry registry_;
  JsonContentLibrary shipped_{std::make_unique<DirectoryContentFiles>(GYRE_CONTENT_DIR), registry_, false};
};

double Rms(const std::vector<float>& x, int fromFrame, int toFrame) {
  const size_t a = static_cast<size_t>(std::max(fromFrame, 0)) * kSamplesPerFrame;
  const size_t b = std::min(x.size(), static_cast<size_t>(std::max(toFrame, 0)) * kSamplesPerFrame);
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(x[i]) * x[i];
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
}

// The first frame at or after `from` whose samples are not silent.
int Onset(const std::vector<float>& x, int from) {
  for (int f = from; static_cast<size_t>(f + 1) * kSamplesPerFrame <= x.size(); ++f)
    if (Rms(x, f, f + 1) > 1e-3) return f;
  return -1;
}

TEST(LevelSoundRun, RenderedLevelCarriesEachSoundWhereItWasPlayed) {
  const std::filesystem::path wav =
      std::filesystem::temp_directory_path() / ("gyre_level_sounds_" + std::to_string(::getpid()) + ".wav");
  struct Moments {
    int entry = -1, press = -1, exit = -1, win = -1, frames = 0;
  } at;
  {
    LEVEL::ResetCaches();
    Loop::SetENTRADAS_NEC(0);
    ManualRealClock clock;
    ManualUtcClock utc{1767225600000};
    MemoryStore store;
    Settings settings{.encryptionKey = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYX"};
    SoundLevel level;
    Engine engine{EngineOptions{.realClock = &clock, .utcClock = &utc, .store = &store, .settings = &settings, .content = &level}};
    LogCapture log;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    auto input = std::make_unique<InputSystem>();
    InputSystem* in = input.get();
    engine.AddSystem(std::move(input));
    engine.AddSystem(AudioSystem::Create({AudioBackendKind::File, wav.string()}));
    ASSERT_TRUE(engine.LoadSceneNow("intro"));
    ASSERT_TRUE(SoundMan::InstanceOrNull());

    bool wasIn = false, wasInside = false;
    for (int frame = 0; frame < 600 && at.win < 0; ++frame) {
      engine.StepHeadless(clock);
      at.frames = frame + 1;
      const bool in1 = level.first->PlayerInLoop();
      if (in1 && !wasIn && at.entry < 0) {
        at.entry = frame;
        at.press = frame + 90;  // 1.5 s of hum, then the press
        InputSchedule presses;
        presses.Press(at.press + 1, "Fire1");
        presses.Release(at.press + 2, "Fire1");
        in->SetSchedule(presses);
        ++at.press;
      }
      wasIn = in1;
      const bool inside = level.ball->InsideSomething();
      if (wasInside && !inside && at.exit < 0) {
        at.exit = frame;
        level.ball->rb->SetGravityScale(0);  // flies straight on, away from the loop
      }
      wasInside = inside;
      // Half a second of quiet after the jump, then the ball is carried into the open last loop.
      if (at.exit >= 0 && frame == at.exit + 45) {
        level.ball->rb->SetPosition(level.last->transform().position());
        level.ball->rb->SetVelocity({0, 0});
      }
      if (level.last->PlayerInLoop()) at.win = frame;
    }
    for (int i = 0; i < 30; ++i) engine.StepHeadless(clock);
    at.frames += 30;
    ASSERT_GE(at.entry, 0) << "the ball never fell into the loop";
    ASSERT_GE(at.exit, 0) << "the press never flung the ball out";
    ASSERT_GE(at.win, 0) << "the last loop was never entered";
    EXPECT_EQ(LEVEL::GetLevelData(0).Winned(), true);
  }
  AudioClipPtr out = LoadAudioClipFile(wav.string());
  std::filesystem::remove(wav);
  ASSERT_TRUE(out);
  const std::vector<float>& x = out->samples();
  ASSERT_EQ(x.size(), static_cast<size_t>(at.frames) * kSamplesPerFrame);
  SCOPED_TRACE("entry " + std::to_string(at.entry) + ", press " + std::to_string(at.press) + ", exit " +
               std::to_string(at.exit) + ", win " + std::to_string(at.win));

  // The start sound from the first frame; quiet while the ball is still falling.
  EXPECT_LE(Onset(x, 0), 1);
  EXPECT_GT(Rms(x, 0, 20), 0.02);
  ASSERT_GT(at.entry, 75) << "the fall must outlast the start sound";
  EXPECT_LT(Rms(x, 70, at.entry - 1), 1e-4);

  // The entry sound, then the hum alone at 0.2 of its clip's level until the press.
  EXPECT_GE(Onset(x, 70), at.entry - 1);
  EXPECT_LE(Onset(x, 70), at.entry + 1);
  EXPECT_GT(Rms(x, at.entry, at.entry + 6), 0.05);
  const double hum = Rms(x, at.entry + 20, at.press - 1);
  EXPECT_NEAR(hum, 0.2 * 0.1, 0.006);

  // The jump sound over the hum, then the hum fades out once the ball has left the loop.
  EXPECT_GT(Rms(x, at.press, at.press + 6), 2 * hum);
  EXPECT_LT(Rms(x, at.exit + 20, at.win - 1), 1e-4);

  // The win sound as the ball enters the last loop.
  EXPECT_GE(Onset(x, at.exit + 20), at.win - 1);
  EXPECT_LE(Onset(x, at.exit + 20), at.win + 1);
  EXPECT_GT(Rms(x, at.win, at.win + 20), 0.03);
}

}  // namespace
}  // namespace gyre
