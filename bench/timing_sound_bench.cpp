// Per-frame cost of the level timer, the floating level clock and the sound manager: a headless
// frame with the timer counting, the clock shown and rebuilding its text, and the loop hum always
// fading, against the same frame without them. The difference is what they add.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "audio/sound_man.h"
#include "core/app_first_start_executor.h"
#include "mechanics/loop.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "timing/level_timer_display.h"
#include "timing/level_timer_manager.h"

namespace gyre {
namespace {

AudioClipPtr Hum() { return std::make_shared<AudioClip>("hum", std::vector<float>(44100, 0.1f), 44100); }

struct Level {
  ManualRealClock clock;
  ManualUtcClock utc{1767225600000};
  MemoryStore store;
  Engine engine{EngineOptions{.realClock = &clock, .utcClock = &utc, .store = &store}};
  SoundMan* sound = nullptr;

  explicit Level(bool withTimingAndSound) {
    engine.AddSystem(AudioSystem::Create({AudioBackendKind::Null}));
    GameObject* loop = engine.CreateUnbuilt("LastLoop");
    loop->AddComponent<Loop>()->isLastLoop = true;
    engine.Build(loop);
    if (!withTimingAndSound) return;

    AppFirstStartExecutor::FirstExecution(engine) = true;
    GameObject* timer = engine.CreateUnbuilt("LevelTimerManager");
    timer->AddComponent<LevelTimerManager>();
    engine.Build(timer);

    GameObject* root = engine.CreateUnbuilt("LevelTimerDisplay");
    auto* display = root->AddComponent<LevelTimerDisplay>();
    GameObject* holder = engine.CreateUnbuilt("Holder", &root->transform());
    holder->transform().SetLocalPosition({0.4f, 0.3f});
    GameObject* panel = engine.CreateUnbuilt("Clock", &holder->transform());
    panel->AddComponent<RectTransform>();
    display->canv = Ref<Canvas>(panel->AddComponent<Canvas>());
    display->canvasGroup = Ref<CanvasGroup>(panel->AddComponent<CanvasGroup>());
    GameObject* label = engine.CreateUnbuilt("Time", &panel->transform());
    label->AddComponent<RectTransform>();
    display->clockTxt = Ref<Text>(label->AddComponent<Text>());
    display->holderTransform = Ref<GameObject>(holder);
    engine.Build(root);

    GameObject* g = engine.CreateUnbuilt("SoundMan");
    for (int i = 0; i < 5; ++i) g->AddComponent<AudioSource>()->playOnAwake = false;
    sound = g->AddComponent<SoundMan>();
    sound->loopStay = Hum();
    engine.Build(g);
  }

  void Frame(long long frame) {
    // A loop entered or left every 0.05 s: a hum fade is always running.
    if (sound) {
      if (frame % 6 == 0) sound->StartPlayLoopStay();
      if (frame % 6 == 3) sound->StopPlayLoopStay();
    }
    utc.Advance(16);
    engine.StepHeadless(clock);
  }
};

void RunLevel(benchmark::State& state, bool withTimingAndSound) {
  Log::SetConsoleLevel(LogLevel::Error);
  Level level(withTimingAndSound);
  long long frame = 0;
  for (int i = 0; i < 60; ++i) level.Frame(frame++);  // past the first frames and the clock's show
  for (auto _ : state) level.Frame(frame++);
}

void BM_FrameWithoutTimerOrSound(benchmark::State& state) { RunLevel(state, false); }
BENCHMARK(BM_FrameWithoutTimerOrSound)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTimerClockAndHumFading(benchmark::State& state) { RunLevel(state, true); }
BENCHMARK(BM_FrameWithTimerClockAndHumFading)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gyre
