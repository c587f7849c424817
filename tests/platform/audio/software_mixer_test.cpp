/*
 * Tests the mixer alone, without an engine or files. Time goes in as seconds through Advance, and
 * the outcome is read from the state of the voices or from the 16-bit samples that a recording
 * sink collects. The clips hold one constant value, so any change of level in the output comes
 * from the mixer.
 */
#include "platform/audio/software_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gyre {
namespace {

AudioClipPtr Constant(size_t n, float value = 0.5f, int rate = SoftwareMixer::kSampleRate) {
  return std::make_shared<AudioClip>("dc", std::vector<float>(n, value), rate);
}

struct Recorded {
  std::vector<std::int16_t> samples;
  // The callback keeps a pointer to this object, so a Recorded must outlive its mixer and stay
  // where it is; the tests declare it first.
  SoftwareMixer::SinkHandle Sink() {
    return {[this](const std::int16_t* s, size_t n) { samples.insert(samples.end(), s, s + n); }, {}};
  }
};

TEST(SoftwareMixer, FrameDeltasAddUpToWholeSamples) {
  SoftwareMixer mixer;
  struct Step { double seconds; long long total; };
  // 1/60 s is 735 samples and 1/7 s is 6300. Zero and negative times must add nothing, and the
  // running total is checked to catch fractions lost between steps.
  const Step steps[] = {{1.0 / 60, 735}, {1.0 / 60, 1470}, {1.0 / 60, 2205}, {1.0 / 7, 2205 + 6300}, {0, 8505}, {-1, 8505}};
  for (const Step& s : steps) {
    mixer.Advance(s.seconds);
    EXPECT_EQ(mixer.renderedSamples(), s.total) << s.seconds;
  }
}

TEST(SoftwareMixer, EndedVoicesAreReapedAndBadStartsRefused) {
  SoftwareMixer mixer;
  const VoiceId a = mixer.Start(Constant(441), {});
  const VoiceId b = mixer.Start(Constant(441), {.loop = true});
  // 0.02 s is sample 882 of a clip that has 441.
  EXPECT_EQ(mixer.Start(Constant(441), {.offset = 0.02}), kNoVoice);  // starts past its end
  EXPECT_EQ(mixer.Start(nullptr, {}), kNoVoice);
  EXPECT_EQ(mixer.Start(Constant(0), {}), kNoVoice);
  EXPECT_EQ(mixer.voiceCount(), 2u);
  mixer.Advance(0.011);
  EXPECT_FALSE(mixer.IsPlaying(a));
  EXPECT_TRUE(mixer.IsPlaying(b));
  EXPECT_EQ(mixer.voiceCount(), 1u);
  EXPECT_NEAR(mixer.Position(b), 44.0 / 44100, 1e-9);  // 485 samples rendered, 441 per lap
}

TEST(SoftwareMixer, ResamplesClipsOfOtherRates) {
  Recorded out;
  SoftwareMixer mixer("file", out.Sink());
  const VoiceId v = mixer.Start(Constant(2205, 0.5f, 22050), {});  // 0.1 s at 22.05 kHz
  mixer.Advance(0.2);
  EXPECT_FALSE(mixer.IsPlaying(v));
  size_t sounding = 0;
  // The clip is nonzero throughout, so each nonzero output sample belongs to it: 2205 at half the
  // rate become 4410.
  for (std::int16_t s : out.samples) sounding += s != 0;
  EXPECT_EQ(sounding, 4410u);
}

TEST(SoftwareMixer, VolumeChangesRampInsteadOfClicking) {
  Recorded out;
  SoftwareMixer mixer("file", out.Sink());
  const VoiceId v = mixer.Start(Constant(44100), {});
  mixer.Advance(1.0 / 60);
  // Spread over the next Advance, the drop from 16384 is about 22 a sample; made at once, it would
  // be a single step of 16384.
  mixer.SetGain(v, 0);
  mixer.Advance(1.0 / 60);
  int largestStep = 0;
  for (size_t i = 1; i < out.samples.size(); ++i)
    largestStep = std::max(largestStep, std::abs(out.samples[i] - out.samples[i - 1]));
  EXPECT_LT(largestStep, 30);  // 16384 spread over 735 samples
  EXPECT_EQ(out.samples.back(), 0);
}

TEST(SoftwareMixer, MixIsClampedAndScaledByTheMaster) {
  Recorded out;
  SoftwareMixer mixer("file", out.Sink());
  for (int i = 0; i < 3; ++i) mixer.Start(Constant(4410, 0.5f), {.loop = true});
  mixer.Advance(0.01);
  EXPECT_EQ(out.samples.back(), 32767);  // 1.5 clamped
  // The master must act before the clamp: 1.5 * 0.5 is 0.75, or 24575. Clamping first would give
  // about 16383.
  mixer.SetMasterGain(0.5f);
  mixer.Advance(0.01);
  EXPECT_EQ(out.samples.back(), 24575);  // 0.75
}

}  // namespace
}  // namespace gyre
