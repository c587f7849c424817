/*
 * Plays clips on a sound device, giving each voice its own OpenAL source and sharing one buffer
 * among the voices of a clip. Callers hold voice ids, which are looked up in a list on each call;
 * an id whose voice has ended or been stopped finds nothing, and the call has no effect. Stopped
 * sources are muted and pass through two lists before deletion, so Advance has to be called
 * regularly to free them and the sources that ended by themselves.
 */
#include "platform/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/log.h"

namespace gyre {

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& whyNot) {
  // OpenAL Soft's null driver (asked for by ALSOFT_DRIVERS=null, named "No Output" in newer
  // releases) opens but plays nowhere: our silent mixer does the same, deterministically.
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  // Checked before opening, so the device is not touched when the variable already rules it out;
  // the name check below catches a null driver chosen in another way.
  if (drivers && std::string_view(drivers) == "null") {
    whyNot = "the sound driver has no output";
    return nullptr;
  }
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    whyNot = "no sound device";
    return nullptr;
  }
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  if (name && std::string_view(name) == "No Output") {
    alcCloseDevice(device);
    whyNot = "the sound driver has no output";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  // Either step can fail, so the context is destroyed only if it was created, while the device is
  // open in both cases and must be closed.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    whyNot = "the sound device cannot be used";
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

OpenAlBackend::~OpenAlBackend() {
  for (const Voice& v : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (const unsigned source : fading_) {
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  // Buffers go while the context is still current; after that the context is released, then
  // destroyed, and the device that carried it is closed last.
  for (auto& [_, b] : buffers_) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

unsigned OpenAlBackend::BufferFor(const AudioClipPtr& clip) {
  // The clip's address is the key, so two clip objects with equal samples get separate buffers.
  if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.id;
  std::vector<std::int16_t> pcm(clip->samples().size());
  std::transform(clip->samples().begin(), clip->samples().end(), pcm.begin(), [](float s) {
    // Clamping before scaling keeps the result inside 16 bits: 1.0 becomes 32767, -1.0 becomes
    // -32767, and 1.5 is held at 32767 instead of wrapping.
    return static_cast<std::int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  ALuint id = 0;
  // OpenAL keeps an error until it is read, so a leftover one is cleared here; otherwise this clip
  // would be blamed for an earlier failure.
  alGetError();
  alGenBuffers(1, &id);
  alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    Log::Error("Audio: the sound device refused clip \"" + clip->name() + "\"");
    // Zero stands for no buffer. The failure is not cached, so the next start of this clip tries
    // the upload again.
    return 0;
  }
  buffers_.emplace(clip.get(), Buffer{clip, id});
  return id;
}

unsigned OpenAlBackend::SourceOf(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return v.source;
  return 0;
}

VoiceId OpenAlBackend::Start(const AudioClipPtr& clip, const VoiceParams& params) {
  // Asking for the samples decodes a clip that was not yet decoded, so its first start on the
  // device bears that cost.
  if (!clip || clip->samples().empty()) return kNoVoice;
  const ALuint buffer = BufferFor(clip);
  if (!buffer) return kNoVoice;
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return kNoVoice;  // out of device sources: this sound is dropped
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // mono, not positioned: always centred
  alSourcef(source, AL_GAIN, params.gain);
  alSourcef(source, AL_PITCH, params.pitch);
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  if (params.offset > 0) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(params.offset));
  alSourcePlay(source);
  const VoiceId id = nextId_++;
  voices_.push_back({id, source});
  return id;
}

void OpenAlBackend::Stop(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  // Silenced now (the device smooths a gain change over its next few milliseconds rather than
  // stepping), stopped a whole frame later: a cut sound fades instead of clicking.
  alSourcef(it->source, AL_GAIN, 0.0f);
  // The id is forgotten at once, so IsPlaying turns false immediately, while the source waits here
  // for Advance to retire it.
  justStopped_.push_back(it->source);
  voices_.erase(it);
}

void OpenAlBackend::SetGain(VoiceId voice, float gain) {
  if (ALuint s = SourceOf(voice)) alSourcef(s, AL_GAIN, gain);
}

void OpenAlBackend::SetPitch(VoiceId voice, float pitch) {
  if (ALuint s = SourceOf(voice)) alSourcef(s, AL_PITCH, pitch);
}

void OpenAlBackend::SetLoop(VoiceId voice, bool loop) {
  if (ALuint s = SourceOf(voice)) alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const {
  const ALuint s = SourceOf(voice);
  if (!s) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  // A source that has not begun yet counts as playing, so a fresh voice is not mistaken for an
  // ended one.
  return state == AL_PLAYING || state == AL_INITIAL;
}

double OpenAlBackend::Position(VoiceId voice) const {
  const ALuint s = SourceOf(voice);
  // A voice that ran out but has not been swept yet reports 0, the same as an unknown id.
  if (!s || !IsPlaying(voice)) return 0;
  ALfloat seconds = 0;
  alGetSourcef(s, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::SetMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

// The delta is ignored because the device keeps its own time; the call serves only to clean up.
void OpenAlBackend::Advance(double) {
  for (const unsigned source : fading_) {
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  // A source stopped between the first and second Advance moves here in the second and is deleted
  // in the third, so it stays muted for at least one full interval between calls.
  fading_ = std::move(justStopped_);
  justStopped_.clear();
  // Voices that ended by themselves give their sources back here, since a device has a limited
  // number of them.
  std::erase_if(voices_, [](const Voice& v) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_INITIAL) return false;
    alDeleteSources(1, &v.source);
    return true;
  });
}

}  // namespace gyre
