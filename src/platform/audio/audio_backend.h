#pragma once
// Where sources' sounds go: the sound device, or our software mixer (silent, or rendering to a
// WAV file). Platform-internal: game code uses AudioSource.
//
// A voice is one playing clip. It ends by itself when a non-looping clip runs out; ids of ended
// or stopped voices read as not playing.
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"

namespace gyre {

using VoiceId = std::uint32_t;
/// Never a playing voice.
inline constexpr VoiceId kNoVoice = 0;

struct VoiceParams {
  /// Linear gain in [0, 1].
  float gain = 1;
  /// Playback-rate factor: 2 plays an octave higher in half the time.
  float pitch = 1;
  bool loop = false;
  /// Start position in seconds into the clip.
  double offset = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts `clip` (not null); kNoVoice when it cannot play.
  virtual VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Seconds into the clip; 0 when not playing.
  virtual double Position(VoiceId voice) const = 0;
  /// Multiplies every voice (the listener's volume), in [0, 1].
  virtual void SetMasterGain(float gain) = 0;
  /// Moves playback on by `seconds` of real time (the software mixer renders them; the device
  /// plays on its own and only reaps ended voices).
  virtual void Advance(double seconds) = 0;
  /// Writes out anything buffered (the WAV file); safe to call repeatedly.
  virtual void Flush() {}
  /// "device", "null" or "file".
  virtual std::string name() const = 0;
};

}  // namespace gyre
