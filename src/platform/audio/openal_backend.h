#pragma once
// The sound device through OpenAL Soft: each voice is an OpenAL source, each clip a buffer
// uploaded on first play. Pitch is the source's AL_PITCH; the master gain the listener's.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

struct ALCdevice_struct;   // OpenAL's ALCdevice
struct ALCcontext_struct;  // OpenAL's ALCcontext

namespace gyre {

class OpenAlBackend final : public AudioBackend {
 public:
  /// Opens the default device; null (with the reason in `whyNot`) when there is no usable
  /// output, including OpenAL Soft's own null driver (ALSOFT_DRIVERS=null).
  static std::unique_ptr<OpenAlBackend> Open(std::string& whyNot);
  ~OpenAlBackend() override;

  VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void SetMasterGain(float gain) override;
  void Advance(double seconds) override;
  std::string name() const override { return "device"; }

 private:
  OpenAlBackend(ALCdevice_struct* device, ALCcontext_struct* context);
  unsigned BufferFor(const AudioClipPtr& clip);
  unsigned SourceOf(VoiceId voice) const;

  ALCdevice_struct* device_;
  ALCcontext_struct* context_;
  struct Buffer {
    AudioClipPtr clip;  // held so the key pointer is never reused while the buffer lives
    unsigned id;
  };
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  struct Voice {
    VoiceId id;
    unsigned source;
  };
  std::vector<Voice> voices_;
  // Muted sources: stopped since the last Advance, and those stopped one Advance earlier (deleted
  // at the next one).
  std::vector<unsigned> justStopped_, fading_;
  VoiceId nextId_ = 1;
};

}  // namespace gyre
