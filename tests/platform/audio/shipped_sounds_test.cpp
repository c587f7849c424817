// The shipped clips: every sound the game names is there, decodes, and meets the mix rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace gyre {
namespace {

// Names are relative to Sounds/, which the tests put in front. The two lists follow different
// rules, short and faded here, long and seamless below, and a clip in neither list is not checked
// by these tests.
const char* const kOneShots[] = {
    "enterLoop", "platformCollision", "lose", "nextLevel", "startLevel", "tpEnter", "playerJump",
    "changeLevelBtnClick", "btnClick1", "enterCannon", "cannonFire1", "cannonFire2", "cannonFire3",
    "select0", "select1", "endPanelOpen", "countingScore", "notify1", "roletaPassNumberSound",
    "roletaEnd", "btnFlip", "knifePass", "knifeLine", "swingEnter", "swingExit", "morangoPick",
    "morangoPickend"};
const char* const kLoops[] = {"loopStay", "cannonStay", "swing", "wind"};

// Amplitude ratio for 1 dB below full scale: 10^(-1/20) is about 0.891.
const float kMinus1dBFS = std::pow(10.0f, -1.0f / 20);

// Largest magnitude of either sign, and 0 for an empty clip.
float Peak(const std::vector<float>& x) {
  float p = 0;
  for (float v : x) p = std::max(p, std::fabs(v));
  return p;
}

TEST(ShippedSounds, OneShotsAreCleanAndBelowTheCeiling) {
  for (const char* name : kOneShots) {
    SCOPED_TRACE(name);
    AudioClipPtr clip = AudioClipCache::Shared().Get(std::string("Sounds/") + name);
    // A failed ASSERT leaves the whole test, so the names after a missing clip go unchecked until
    // it is there.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_GT(clip->length(), 0.03);
    EXPECT_LT(clip->length(), 2.0);
    EXPECT_LE(Peak(clip->samples()), kMinus1dBFS);
    // The lower bound catches a file that decodes but is close to silent.
    EXPECT_GT(Peak(clip->samples()), 0.05f);
    // Faded in and out: no click when it starts or stops.
    EXPECT_LT(std::fabs(clip->samples().front()), 1e-3f);
    EXPECT_LT(std::fabs(clip->samples().back()), 1e-3f);
  }
}

TEST(ShippedSounds, LoopsWrapWithoutAJump) {
  for (const char* name : kLoops) {
    SCOPED_TRACE(name);
    AudioClipPtr clip = AudioClipCache::Shared().Get(std::string("Sounds/") + name);
    ASSERT_TRUE(clip);
    const std::vector<float>& x = clip->samples();
    EXPECT_GE(clip->length(), 1.0);
    EXPECT_LE(Peak(x), kMinus1dBFS);
    // The step across the seam is no larger than the largest step inside the loop.
    float largest = 0;
    // The clip sets its own yardstick: a loop that moves fast between samples may have a larger
    // seam than a smooth one, since a step of a size it already contains does not stand out.
    for (size_t i = 1; i < x.size(); ++i) largest = std::max(largest, std::fabs(x[i] - x[i - 1]));
    EXPECT_LE(std::fabs(x.front() - x.back()), largest);
  }
}

// RMS of a rendered stretch, frames [from, to) at 60 fps.
double Rms(const std::vector<float>& x, int from, int to) {
  // 735 samples are one frame of 44100 Hz at 60 fps, so frames 10 to 14 are samples 7350 to 10290.
  // The end is held to the data, and a stretch lying wholly beyond it gives 0.
  const size_t a = static_cast<size_t>(from) * 735, b = std::min(x.size(), static_cast<size_t>(to) * 735);
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(x[i]) * x[i];
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
}

// A short headless scene: a jump, an entry, the hum fading up and stopping, the win arpeggio.
TEST(ShippedSounds, SequenceRendersWhereItWasPlayed) {
  const std::filesystem::path wav =
      std::filesystem::temp_directory_path() / ("gyre_sequence_" + std::to_string(::getpid()) + ".wav");
  {
    // Declared before the engine that points to it. The end of this block destroys the engine
    // first, which completes the WAV read below.
    ManualRealClock clock;
    Engine engine{EngineOptions{.realClock = &clock}};
    engine.AddSystem(AudioSystem::Create({AudioBackendKind::File, wav.string()}));
    GameObject* g = engine.CreateUnbuilt("SoundMan");
    // Two sources on one object: Stop ends the one-shots of its own source too, so the hum has a
    // source of its own and can stop without touching the effects.
    auto* fx = static_cast<AudioSource*>(g->AddComponent(std::make_unique<AudioSource>()));
    auto* hum = static_cast<AudioSource*>(g->AddComponent(std::make_unique<AudioSource>()));
    hum->clip = AudioClipCache::Shared().Get("Sounds/loopStay");
    hum->loop = true;
    // Otherwise Build would start the hum at frame 0, inside a stretch that must be silent.
    hum->playOnAwake = false;
    engine.Build(g);
    auto clip = [](const char* name) { return AudioClipCache::Shared().Get(std::string("Sounds/") + name); };
    for (int frame = 0; frame < 240; ++frame) {
      // Plays are issued before the step of the same frame, so this sound begins at sample 10 *
      // 735.
      if (frame == 10) fx->PlayOneShot(clip("playerJump"));
      if (frame == 60) fx->PlayOneShot(clip("enterLoop"));
      if (frame == 60) hum->Play();
      // Frames 60, 61 and 62 set the volume to about 0.067, 0.133 and 0.2, where it then stays.
      if (frame >= 60 && frame < 63) hum->volume = 0.2f * static_cast<float>(frame - 59) / 3;
      if (frame == 150) hum->Stop();
      if (frame == 180) fx->PlayOneShot(clip("nextLevel"));
      engine.StepHeadless(clock);
    }
  }
  AudioClipPtr out = LoadAudioClipFile(wav.string());
  // The samples are in memory by now; removing the file before the checks means a failing one
  // leaves nothing behind.
  std::filesystem::remove(wav);
  ASSERT_TRUE(out);
  const std::vector<float>& x = out->samples();
  ASSERT_EQ(x.size(), 240u * 735);
  struct Stretch { int from, to; bool sounding; const char* what; };
  // Frames between the stretches are left unjudged, such as 14 to 30, while the jump dies away,
  // and 150 to 152, around the fade after the stop.
  const Stretch stretches[] = {
      {0, 10, false, "before the jump"},   {10, 14, true, "jump"},     {30, 60, false, "after the jump"},
      {60, 64, true, "entry"},             {90, 150, true, "hum"},     {152, 180, false, "hum stopped"},
      {180, 190, true, "win arpeggio"},
  };
  for (const Stretch& s : stretches) {
    SCOPED_TRACE(s.what);
    if (s.sounding)
      EXPECT_GT(Rms(x, s.from, s.to), 0.01);
    else
      EXPECT_LT(Rms(x, s.from, s.to), 1e-4);
  }
}

}  // namespace
}  // namespace gyre
