// Per-frame cost of the audio layer: applying source settings and advancing playback.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/software_mixer.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace gyre {
namespace {

// The sample count is seconds times 44100, cut to a whole number: 88200 for the 2 s loop. 220 Hz
// makes 440 whole periods in that time, so a looping source repeats without a jump at the seam.
AudioClipPtr Tone(double seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * 44100));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 220 * i / 44100.0));
  return std::make_shared<AudioClip>("tone", std::move(s), 44100);
}

// The game's five sources (three looping, one with its volume moving, one firing one-shots).
void RunFrames(benchmark::State& state, AudioOptions options) {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  engine.AddSystem(AudioSystem::Create(options));
  std::vector<AudioSource*> sources;
  AudioClipPtr loopClip = Tone(2), shot = Tone(0.2);
  GameObject* g = engine.CreateUnbuilt("SoundMan");
  for (int i = 0; i < 5; ++i) {
    auto* s = static_cast<AudioSource*>(g->AddComponent(std::make_unique<AudioSource>()));
    // Only sources 2, 3 and 4 ask to play on awake; 0 is left for one-shots and 1 for the moving
    // volume.
    s->playOnAwake = i >= 2;
    s->loop = true;
    s->clip = loopClip;
    sources.push_back(s);
  }
  engine.Build(g);
  long long frame = 0;
  for (auto _ : state) {
    // Volume climbs from 0.5 to about 0.98 over 30 frames and pitch from 0.5 to about 1.48 over
    // 60, so each frame brings changed settings.
    sources[1]->volume = 0.5f + 0.5f * static_cast<float>(frame % 30) / 30;
    sources[3]->pitch = 0.5f + static_cast<float>(frame % 60) / 60;
    if (frame % 20 == 0) sources[0]->PlayOneShot(shot);
    engine.StepHeadless(clock);
    ++frame;
  }
}

void BM_EngineFrameSilentAudio(benchmark::State& state) { RunFrames(state, {AudioBackendKind::Null}); }
BENCHMARK(BM_EngineFrameSilentAudio)->Unit(benchmark::kMicrosecond);

// The engine with no system and no object is the floor to subtract from the silent-audio figure.
void BM_EngineFrameNoAudio(benchmark::State& state) {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  for (auto _ : state) engine.StepHeadless(clock);
}
BENCHMARK(BM_EngineFrameNoAudio)->Unit(benchmark::kMicrosecond);

// Mixing one 1/60 s frame of five voices at 44.1 kHz (the file backend's work per frame).
void BM_MixFiveVoicesOneFrame(benchmark::State& state) {
  // Declared before the mixer, whose callback holds a reference to it and so must not outlive it.
  // Reading the middle sample of each block gives the mixed output a use.
  long long checksum = 0;
  SoftwareMixer mixer("file", {[&checksum](const std::int16_t* s, size_t n) { checksum += s[n / 2]; }, {}});
  AudioClipPtr clip = Tone(2);
  for (int i = 0; i < 5; ++i) mixer.Start(clip, {0.5f, 0.75f + 0.1f * i, true, 0});
  // 1/60 s at 44100 Hz is 735 sample frames per iteration.
  for (auto _ : state) mixer.Advance(1.0 / 60);
  benchmark::DoNotOptimize(checksum);
}
BENCHMARK(BM_MixFiveVoicesOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gyre
