// The first shipped level played headless through the sound file backend. A search over press
// frames (on the silent backend) finds a winning press; the winning run is then rendered, and the
// WAV must hold each one-shot exactly where the game played it (subtracting the clip at that
// frame leaves nothing) and, underneath, the loop hum only while the ball is inside the loop.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/sound_man.h"
#include "core/app_first_start_executor.h"
#include "app/game_registry.h"
#include "core/level_catalogue.h"
#include "mechanics/loop.h"
#include "mechanics/player.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/input/input_schedule.h"
#include "platform/input/input_system.h"
#include "platform/json_content.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/platform_registry.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/ui/ui_system.h"
#include "support/test_key.h"

namespace gyre {
namespace {

constexpr int kSamplesPerFrame = 735;  // 44.1 kHz at 60 frames a second
constexpr int kLevel = 1;              // "level0"
constexpr int kAfterWinFrames = 40;    // well before the scene change 0.8 s after the win

struct Moments {
  bool loaded = false;  // the scene loaded with a ball, a loop and a last loop
  int entry = -1, press = -1, exit = -1, win = -1, frames = 0;
};

// A fresh engine on the shipped content; Play runs the level once with a press `pressDelay`
// frames after the first entry.
class LevelRun {
 public:
  LevelRun(AudioOptions audio) {
    RegisterPlatformComponents(registry_);
    RegisterGameComponents(registry_);
    content_ = std::make_unique<JsonContentLibrary>(std::make_unique<DirectoryContentFiles>(GYRE_CONTENT_DIR), registry_, false);
    engine_ = std::make_unique<Engine>(
        EngineOptions{.realClock = &clock_, .utcClock = &utc_, .store = &store_, .settings = &settings_, .content = content_.get()});
    auto input = std::make_unique<InputSystem>();
    input_ = input.get();
    engine_->AddSystem(std::move(input));
    engine_->AddSystem(std::make_unique<PhysicsWorld>());
    engine_->AddSystem(AudioSystem::Create(audio));
    UiSystem::Install(*engine_);
  }
  ~LevelRun() { engine_.reset(); }

  Moments Play(int pressDelay) {
    SharedRandom::InitState(1);  // every attempt draws the same start
    AppFirstStartExecutor::FirstExecution(*engine_) = true;
    LEVEL::UnlockLevelNumber(*engine_, kLevel);
    Moments at;
    if (!engine_->LoadSceneNow(LEVEL::GetLevelData(kLevel).buildName)) return at;
    Ref<Loop> first, last;
    for (Loop* loop : engine_->FindObjectsOfType<Loop>()) {
      if (loop->isLastLoop && !last) last = Ref<Loop>(loop);
      if (!loop->isLastLoop && !first) first = Ref<Loop>(loop);
    }
    Ref<Player> ball(Player::InstanceOrNull());
    if (!first || !last || !ball) return at;
    at.loaded = true;
    bool wasInside = false;
    for (int frame = 0; frame < 600; ++frame) {
      engine_->StepHeadless(clock_);
      at.frames = frame + 1;
      // A reload (the ball fell) ends the attempt: its objects are gone.
      if (!first || !last || !ball) break;
      if (at.entry < 0 && first->PlayerInLoop()) {
        at.entry = frame;
        at.press = frame + pressDelay;
        InputSchedule presses;
        presses.Press(engine_->time().frameCount + pressDelay, "Fire1");
        presses.Release(engine_->time().frameCount + pressDelay + 1, "Fire1");
        input_->SetSchedule(presses);
      }
      if (wasInside && !ball->InsideSomething() && at.exit < 0) at.exit = frame;
      wasInside = ball->InsideSomething();
      if (at.win < 0 && last->PlayerInLoop()) at.win = frame;
      if (at.win >= 0 && frame >= at.win + kAfterWinFrames) break;
    }
    return at;
  }

 private:
  ManualRealClock clock_;
  ManualUtcClock utc_{1767225600000};
  MemoryStore store_;
  Settings settings_{.encryptionKey = testing::kTestKey};
  ComponentRegistry registry_;
  std::unique_ptr<JsonContentLibrary> content_;
  std::unique_ptr<Engine> engine_;
  InputSystem* input_ = nullptr;
};

double Rms(const std::vector<float>& x, int fromFrame, int toFrame) {
  const size_t a = static_cast<size_t>(std::max(fromFrame, 0)) * kSamplesPerFrame;
  const size_t b = std::min(x.size(), static_cast<size_t>(std::max(toFrame, 0)) * kSamplesPerFrame);
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(x[i]) * x[i];
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
}

// Energy left in `x` over the clip's span when `gain` × clip is taken away from frame `at`.
double Residual(const std::vector<float>& x, const AudioClip& clip, float gain, int at) {
  const size_t start = static_cast<size_t>(at) * kSamplesPerFrame;
  double sum = 0;
  for (size_t i = 0; i < clip.samples().size() && start + i < x.size(); ++i) {
    const double d = x[start + i] - gain * clip.samples()[i];
    sum += d * d;
  }
  return sum;
}

// Finds the frame near `expected` at which the clip lies in the mix, and takes it out.
int TakeOut(std::vector<float>& x, const AudioClip& clip, float gain, int expected) {
  int best = expected;
  for (int at = std::max(expected - 2, 0); at <= expected + 2; ++at)
    if (Residual(x, clip, gain, at) < Residual(x, clip, gain, best)) best = at;
  const size_t start = static_cast<size_t>(best) * kSamplesPerFrame;
  for (size_t i = 0; i < clip.samples().size() && start + i < x.size(); ++i) x[start + i] -= gain * clip.samples()[i];
  return best;
}

// RMS over frames [from, to) of the mix less `gain` × the looping clip started at frame `start`.
double HumResidual(const std::vector<float>& x, const AudioClip& clip, float gain, int start, int from, int to) {
  const std::vector<float>& c = clip.samples();
  double sum = 0;
  size_t n = 0;
  for (size_t i = static_cast<size_t>(from) * kSamplesPerFrame; i < static_cast<size_t>(to) * kSamplesPerFrame && i < x.size(); ++i) {
    const size_t k = (i - static_cast<size_t>(start) * kSamplesPerFrame) % c.size();
    const double d = x[i] - gain * c[k];
    sum += d * d;
    ++n;
  }
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

TEST(ShippedLevelSound, WinningRunRendersEverySoundAtItsFrame) {
  Log::SetConsoleLevel(LogLevel::Error);
  std::optional<int> winningDelay;
  {
    for (int delay = 1; delay <= 150 && !winningDelay; ++delay) {
      const Moments tried = LevelRun({AudioBackendKind::Null}).Play(delay);
      ASSERT_TRUE(tried.loaded) << "the level's scene lacks its ball or loops";
      ASSERT_GE(tried.entry, 0) << "the ball never falls into the first loop";
      if (tried.win >= 0) winningDelay = delay;
    }
  }
  Log::SetConsoleLevel(LogLevel::Info);
  ASSERT_TRUE(winningDelay) << "no press within 2.5 s of the first entry wins the level";

  const std::filesystem::path wav =
      std::filesystem::temp_directory_path() / ("gyre_level0_sounds_" + std::to_string(::getpid()) + ".wav");
  Moments at;
  {
    LevelRun run({AudioBackendKind::File, wav.string()});
    at = run.Play(*winningDelay);
  }
  AudioClipPtr out = LoadAudioClipFile(wav.string());
  std::filesystem::remove(wav);
  ASSERT_TRUE(out);
  ASSERT_GE(at.win, 0);
  ASSERT_GE(at.exit, 0);
  std::vector<float> x = out->samples();
  ASSERT_EQ(x.size(), static_cast<size_t>(at.frames) * kSamplesPerFrame);
  SCOPED_TRACE("entry " + std::to_string(at.entry) + ", press " + std::to_string(at.press) + ", exit " +
               std::to_string(at.exit) + ", win " + std::to_string(at.win));

  // Fresh settings: effects at the general volume 0.5. Each one-shot sits where it was played
  // (within the frame it was played in and the next).
  auto clip = [](const char* name) { return AudioClipCache::Shared().Get(std::string("Sounds/") + name); };
  struct Shot {
    const char* clip;
    int frame;
  };
  const Shot shots[] = {{"startLevel", 0}, {"enterLoop", at.entry}, {"playerJump", at.press}, {"nextLevel", at.win}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.clip);
    AudioClipPtr c = clip(s.clip);
    ASSERT_TRUE(c);
    const double before = Rms(x, s.frame, s.frame + 6);
    const int found = TakeOut(x, *c, 0.5f, s.frame);
    EXPECT_GE(found, s.frame);
    EXPECT_LE(found, s.frame + 1);
    EXPECT_LT(Rms(x, s.frame, s.frame + 6), 0.5 * before) << "the clip is not in the mix there";
  }

  // What is left is the hum alone: silent before the entry, 0.2 × its clip's level inside the
  // loop (0.5 × 1 × 0.4), silent again once it has faded after the ball left.
  EXPECT_LT(Rms(x, 0, at.entry), 1e-3);
  AudioClipPtr hum = clip("loopStay");
  ASSERT_TRUE(hum);
  const double humLevel = Rms(x, at.entry + 4, at.exit);
  EXPECT_GT(humLevel, 0.01);
  double humLeft = humLevel;
  for (int start = at.entry; start <= at.entry + 1; ++start)
    humLeft = std::min(humLeft, HumResidual(x, *hum, 0.2f, start, at.entry + 4, at.exit));
  EXPECT_LT(humLeft, 0.1 * humLevel) << "the hum is not at 0.2 of its clip";
  EXPECT_LT(Rms(x, at.exit + 8, at.frames), 1e-3);
}

}  // namespace
}  // namespace gyre
