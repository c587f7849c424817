/*
 * Drives audio sources through a headless engine and judges them by the samples that come out. The
 * fixture renders into a temporary WAV: a manual clock steps whole frames, the engine is destroyed
 * to end the run, and the file is read back and measured for where sound lies, how loud it is and
 * how far neighbouring samples jump. The last tests do without the fixture and cover the fallback
 * to a silent backend and an engine that has no audio system.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "platform/audio/audio_system.h"
#include "platform/audio/software_mixer.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace gyre {
namespace {

constexpr int kRate = SoftwareMixer::kSampleRate;

// A cosine starts at full amplitude, so the first sample already stands above the floor of Measure
// and marks the exact start; a sine would begin at zero. 0.5 s gives 22050 samples.
AudioClipPtr Tone(double seconds, float amplitude = 0.5f, double hz = 440) {
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * static_cast<float>(std::cos(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
  return std::make_shared<AudioClip>("tone", std::move(s), kRate);
}

// Where sound is in a rendered file.
struct Envelope {
  size_t samples = 0;
  long first = -1, last = -1;  // first and last sample above the noise floor
  double rms = 0;
  // Both ends count: first 0 and last 22049 make 22050 samples, or 0.5 s. Silent gaps in between
  // are included, and no sound at all gives 0.
  double Length() const { return first < 0 ? 0 : static_cast<double>(last - first + 1) / kRate; }
};

// Looks at [from, to), with `to` cut back to the end of the data. The positions found are indices
// into the whole of x, not relative to `from`, and `samples` is the full size. An empty window
// gives an rms of 0 and positions of -1.
Envelope Measure(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
  Envelope e;
  e.samples = x.size();
  to = std::min(to, x.size());
  double sum = 0;
  for (size_t i = from; i < to; ++i) {
    sum += static_cast<double>(x[i]) * x[i];
    if (std::fabs(x[i]) > 1e-3f) {
      if (e.first < 0) e.first = static_cast<long>(i);
      e.last = static_cast<long>(i);
    }
  }
  e.rms = to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
  return e;
}

// An engine rendering through the file backend into a temporary WAV.
struct FileRenderFixture : ::testing::Test {
  std::filesystem::path wav = std::filesystem::temp_directory_path() /
                              ("gyre_audio_" + std::to_string(::getpid()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav");
  // The engine holds a pointer to the clock, so the clock is declared first and destroyed last.
  ManualRealClock clock;
  std::unique_ptr<Engine> engine;
  // Owned by the engine, so it dangles once Rendered has destroyed that engine and until Restart
  // sets it again.
  AudioSystem* audio = nullptr;

  void SetUp() override { Restart(); }
  void Restart() {
    // The assignment destroys an earlier engine and its audio system before Create below opens the
    // same WAV path again.
    engine = std::make_unique<Engine>(EngineOptions{.realClock = &clock});
    auto system = AudioSystem::Create({AudioBackendKind::File, wav.string()});
    // Taken before the move, which leaves `system` empty.
    audio = system.get();
    engine->AddSystem(std::move(system));
  }
  void TearDown() override { std::filesystem::remove(wav); }

  // Fields are set between CreateUnbuilt and Build, because Build wakes the component and would
  // start the clip if playOnAwake were still on. The engine owns the object, so the pointer must
  // not be used after Rendered.
  AudioSource* MakeSource(AudioClipPtr clip = nullptr) {
    GameObject* g = engine->CreateUnbuilt("Speaker");
    auto* s = static_cast<AudioSource*>(g->AddComponent(std::make_unique<AudioSource>()));
    s->playOnAwake = false;
    s->clip = std::move(clip);
    engine->Build(g);
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->StepHeadless(clock);
  }
  // Ends the run (as quitting does) and reads back what was rendered.
  std::vector<float> Rendered() {
    // The file is complete only when the engine and its audio system are gone. A file that cannot
    // be read back gives an empty vector, which Measure reports as silence.
    engine.reset();
    AudioClipPtr out = LoadAudioClipFile(wav.string());
    return out ? out->samples() : std::vector<float>{};
  }
};

TEST_F(FileRenderFixture, RendersExactlyTheFramesRealTime) {
  ASSERT_EQ(audio->backendName(), "file");
  Frames(90);  // 1.5 s at 60 fps
  // 90 frames of 735 samples are 66150, the same as 44100 * 3 / 2, with no rounding lost on the
  // way.
  EXPECT_EQ(Rendered().size(), static_cast<size_t>(kRate * 3 / 2));
}

TEST_F(FileRenderFixture, PitchScalesTheDuration) {
  struct Case { float pitch; double seconds; };
  for (const Case& c : {Case{1, 0.5}, Case{2, 0.25}, Case{0.5, 1.0}}) {
    SCOPED_TRACE(c.pitch);
    // Rendered ended the engine of the previous case, so each case needs a new one, with a new
    // file.
    Restart();

    AudioSource* s = MakeSource(Tone(0.5));
    s->pitch = c.pitch;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // The clip's own length stays 0.5 s whatever the pitch; pitch changes how long it sounds.
    EXPECT_DOUBLE_EQ(s->clipLength(), 0.5);
    // 1.5 s outlasts the slowest case, which needs 1.0 s at half pitch.
    Frames(90);
    EXPECT_FALSE(s->isPlaying());
    Envelope e = Measure(Rendered());
    EXPECT_EQ(e.first, 0);
    EXPECT_NEAR(e.Length(), c.seconds, 2.0 / kRate);
    EXPECT_GT(e.rms, 0.05);
  }
}

TEST_F(FileRenderFixture, SoundStartsAtTheFrameThatPlaysIt) {
  AudioSource* s = MakeSource(Tone(0.1));
  Frames(30);
  s->Play();
  Frames(30);
  Envelope e = Measure(Rendered());
  // The 30 silent frames put the start at sample 22050, or 0.5 s.
  EXPECT_NEAR(static_cast<double>(e.first) / kRate, 0.5, 1.0 / kRate);
}

TEST_F(FileRenderFixture, LoopKeepsPlayingUntilStop) {
  AudioSource* s = MakeSource(Tone(0.2));
  s->loop = true;
  s->Play();
  // 2 s are ten laps of the 0.2 s clip, yet time() must stay within a single lap.
  Frames(120);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GE(s->time(), 0.0);
  EXPECT_LT(s->time(), 0.2);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0);
  Frames(30);
  std::vector<float> x = Rendered();
  // The window runs from 1.5 s to 2 s, just before the stop. A steady tone of amplitude 0.5 has an
  // rms of about 0.35, so gaps at the loop seam would have to be long to bring it under 0.2.
  EXPECT_GT(Measure(x, kRate * 3 / 2, kRate * 2).rms, 0.2);  // still sounding after 7 loops
  // Silent once the stop's fade is over.
  EXPECT_EQ(Measure(x, kRate * 2 + SoftwareMixer::kStopFadeSamples + 1).first, -1);
}

// The largest step between neighbouring samples: a cut at full swing shows as a step.
float LargestStep(const std::vector<float>& x) {
  float step = 0;
  for (size_t i = 1; i < x.size(); ++i) step = std::max(step, std::fabs(x[i] - x[i - 1]));
  return step;
}

TEST_F(FileRenderFixture, CutSoundsFadeOutInsteadOfClicking) {
  // A 100-Hz tone moves at most 0.007 a sample; stopped at its crest it must not jump to 0.
  struct Case { const char* how; bool oneShot; };
  for (const Case& c : {Case{"Stop() on the main clip", false}, Case{"Stop() on a one-shot", true},
                        Case{"disabling the source", true}}) {
    SCOPED_TRACE(c.how);
    Restart();
    AudioSource* s = MakeSource(Tone(1, 0.5f, 100));
    if (c.oneShot) s->PlayOneShot(Tone(1, 0.5f, 100));
    else s->Play();
    Frames(3);  // 0.05 s: five whole periods, the crest
    // The case's description doubles as the switch, so this text must match the table word for
    // word.
    if (std::string(c.how) == "disabling the source") s->SetEnabled(false);
    else s->Stop();
    Frames(6);
    const std::vector<float> x = Rendered();
    // The bound leaves room for the tone's own 0.007 plus the slope of the fade, 0.5 over some 220
    // samples or 0.0023. A hard cut at the crest would step by about 0.5.
    EXPECT_LT(LargestStep(x), 0.01f);
    const Envelope e = Measure(x);
    // kRate / 20 is sample 2205, where three frames ended and the stop took hold, so the
    // difference is the length of the fade. The lower bound is three quarters because the last
    // part of a fade can sink below the measuring floor.
    EXPECT_GE(e.last - kRate / 20, SoftwareMixer::kStopFadeSamples * 3 / 4) << "fades over about 5 ms";
    EXPECT_LE(e.last - kRate / 20, SoftwareMixer::kStopFadeSamples);
  }
}

TEST_F(FileRenderFixture, OneShotsPlayToTheirEndWhenTheirObjectGoes) {
  // The lose tone starts as the level reloads: the scene's objects go, the tone plays on.
  AudioSource* s = MakeSource();
  // 45 and a quarter periods of a cosine end near zero, so the natural end makes no step that
  // could be taken for a cut.
  s->PlayOneShot(Tone(0.4525, 0.5f, 100));  // ends on a zero crossing
  Frames(3);
  engine->Destroy(&s->gameObject());
  // Together with the first three frames this renders about 0.72 s, enough for the whole tone to
  // finish after its object has gone.
  Frames(40);
  const std::vector<float> x = Rendered();
  EXPECT_NEAR(Measure(x).Length(), 0.4525, 3.0 / kRate);
  EXPECT_LT(LargestStep(x), 0.01f);
}

TEST_F(FileRenderFixture, VolumeAndOneShotsMix) {
  AudioSource* s = MakeSource();
  s->volume = 0.5f;
  s->PlayOneShot(Tone(0.5, 0.4f), 1);
  s->PlayOneShot(Tone(0.5, 0.4f), 0.5f);  // the same tone in phase: 0.2 + 0.1 of amplitude
  EXPECT_FALSE(s->isPlaying());           // one-shots are not the main clip
  Frames(6);
  s->volume = 1;  // applied from the next frame on, to both
  Frames(24);
  std::vector<float> x = Rendered();
  const double sineRms = 1 / std::sqrt(2.0);
  // Over the first six frames the amplitude is 0.4 * (0.5 + 0.25) = 0.3.
  EXPECT_NEAR(Measure(x, 0, kRate / 10).rms, 0.4 * 0.75 * sineRms, 0.005);
  // At full volume it is 0.4 * (1 + 0.5) = 0.6. The window starts at 0.2 s, well after the change
  // at 0.1 s, so the change itself is not measured.
  EXPECT_NEAR(Measure(x, kRate / 5, kRate * 2 / 5).rms, 0.4 * 1.5 * sineRms, 0.005);
}

TEST_F(FileRenderFixture, StopEndsOneShotsAndDisablingStops) {
  AudioSource* s = MakeSource(Tone(1));
  s->PlayOneShot(Tone(1));
  s->Play();
  Frames(6);
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  Frames(30);
  // Six frames end at sample 4410, which is kRate / 10; past the fade neither the main clip nor
  // the one-shot may be heard.
  EXPECT_EQ(Measure(Rendered(), kRate / 10 + SoftwareMixer::kStopFadeSamples + 1).first, -1);
}

TEST_F(FileRenderFixture, PlayOnAwakePlaysWhenEnabled) {
  // Built by hand, because MakeSource turns playOnAwake off.
  GameObject* g = engine->CreateUnbuilt("Hum");
  auto* s = static_cast<AudioSource*>(g->AddComponent(std::make_unique<AudioSource>()));
  s->clip = Tone(1);
  s->loop = true;
  engine->Build(g);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(FileRenderFixture, MasterVolumeScalesTheMix) {
  audio->SetMasterVolume(0.5f);
  AudioSource* s = MakeSource(Tone(0.5, 0.8f));
  s->Play();
  Frames(30);
  // Master 0.5 times the tone's 0.8 gives an amplitude of 0.4, whose rms is 0.4 / sqrt(2).
  EXPECT_NEAR(Measure(Rendered(), 0, kRate / 4).rms, 0.4 / std::sqrt(2.0), 0.005);
}

TEST(AudioSystem, WithoutADeviceSourcesPlaySilentlyOnTime) {
  ::setenv("ALSOFT_DRIVERS", "null", 1);
  LogCapture log;
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  // The device backend is asked for while OpenAL Soft is held to its null driver. Create must
  // still return a working system, with the null backend in place of the device and a log line
  // saying so.
  engine.AddSystem(AudioSystem::Create({AudioBackendKind::Device}));
  EXPECT_EQ(engine.GetSystem<AudioSystem>()->backendName(), "null");
  EXPECT_TRUE(log.Contains("playing silently"));

  GameObject* g = engine.CreateUnbuilt("Speaker");
  auto* s = static_cast<AudioSource*>(g->AddComponent(std::make_unique<AudioSource>()));
  s->clip = Tone(0.25);
  engine.Build(g);
  EXPECT_TRUE(s->isPlaying());
  // 14 frames are 0.233 s, short of the 0.25 s clip. The 15th lands exactly on its end, so two
  // more steps are taken and the result does not hang on rounding.
  for (int i = 0; i < 14; ++i) engine.StepHeadless(clock);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 14.0 / 60, 1e-6);
  engine.StepHeadless(clock);
  engine.StepHeadless(clock);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSystem, UnwritableFileFallsBackToSilence) {
  LogCapture log;
  auto system = AudioSystem::Create({AudioBackendKind::File, "/nonexistent-dir/out.wav"});
  EXPECT_EQ(system->backendName(), "null");
  EXPECT_TRUE(log.Contains("cannot write \"/nonexistent-dir/out.wav\""));
}

TEST(AudioSource, WithoutAnAudioSystemIsSilent) {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  GameObject* g = engine.CreateUnbuilt("Speaker");
  auto* s = static_cast<AudioSource*>(g->AddComponent(std::make_unique<AudioSource>()));
  s->clip = Tone(0.25);
  // playOnAwake tries the clip here and a one-shot follows; both must do nothing when the engine
  // has no audio system.
  engine.Build(g);
  s->PlayOneShot(Tone(0.1));
  engine.StepHeadless(clock);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace gyre
