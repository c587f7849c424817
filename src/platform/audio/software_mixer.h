#pragma once
// Our own mixer: plays voices at 44.1 kHz mono with linear-interpolation resampling (pitch 2
// halves a clip's duration), sums them, applies the master gain and clamps. Without a sink it is
// the silent backend (voices still start, advance and end on time, so game logic behaves as with
// a device); with one it is the file backend.
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace gyre {

class SoftwareMixer final : public AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;
  /// A stopped voice fades out over these samples (5 ms) instead of stepping to silence.
  static constexpr int kStopFadeSamples = 220;
  /// Receives each rendered block of 16-bit samples.
  using Sink = std::function<void(const std::int16_t* samples, size_t count)>;
  struct SinkHandle {
    Sink write;
    std::function<void()> flush;
  };

  /// No sink: the silent backend ("null"). With one: the "file" backend.
  explicit SoftwareMixer(std::string name = "null", SinkHandle sink = {});

  VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void SetMasterGain(float gain) override { masterGain_ = gain; }
  /// Renders (or, silent, skips) the samples up to the running total of seconds, so N frames of
  /// 1/60 s give exactly round(N × 44100 / 60) samples.
  void Advance(double seconds) override;
  void Flush() override;
  std::string name() const override { return name_; }

  /// Samples rendered (or skipped) so far.
  long long renderedSamples() const { return rendered_; }
  /// Voices playing now, fading ones included (ended one-shots are gone).
  size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    VoiceId id;
    AudioClipPtr clip;
    double position;  // in clip samples
    float gain;
    float appliedGain;  // ramps to `gain` over a block, so volume changes do not click
    float pitch;
    bool loop;
    int fadeLeft;  // samples left of the stop fade; 0 while the voice is not stopping
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  // Mixes `n` samples of `v` into `out` (null: only advances); false once the voice has ended.
  static bool Render(Voice& v, float* out, size_t n);

  std::string name_;
  SinkHandle sink_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float masterGain_ = 1;
  double elapsed_ = 0;
  long long rendered_ = 0;
  std::vector<float> mix_;
  std::vector<std::int16_t> out_;
};

}  // namespace gyre
