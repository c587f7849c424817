/*
 * Chooses an output backend, owns it, and ties the registered sources to the engine's frames.
 * Sources add and remove themselves; the system holds plain pointers to them and owns none. Each
 * frame first syncs the sources with the backend, then advances it by the unscaled delta.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/audio/software_mixer.h"
#include "platform/audio/wav_file_sink.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace gyre {

std::unique_ptr<AudioSystem> AudioSystem::Create(const AudioOptions& options) {
  std::unique_ptr<AudioBackend> backend;
  switch (options.backend) {
    case AudioBackendKind::Device: {
      std::string whyNot;
      backend = OpenAlBackend::Open(whyNot);
      if (!backend) Log::Info("Audio: " + whyNot + "; playing silently");
      break;
    }
    case AudioBackendKind::File: {
      // Both callbacks hold a share of the sink, so it lives as long as the mixer that writes to
      // it.
      auto sink = std::make_shared<WavFileSink>(options.path, SoftwareMixer::kSampleRate);
      if (sink->ok()) {
        backend = std::make_unique<SoftwareMixer>(
            "file", SoftwareMixer::SinkHandle{[sink](const std::int16_t* s, size_t n) { sink->Write(s, n); },
                                              [sink] { sink->Flush(); }});
      }
      break;
    }
    case AudioBackendKind::Null:
      break;
  }
  // The silent choice and both failed openings end up here, so the system always has a backend to
  // call.
  if (!backend) backend = std::make_unique<SoftwareMixer>();
  return std::make_unique<AudioSystem>(std::move(backend), options.masterVolume);
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, float masterVolume)
    : backend_(std::move(backend)), masterVolume_(std::clamp(masterVolume, 0.0f, 1.0f)) {
  backend_->SetMasterGain(masterVolume_);
}

AudioSystem::~AudioSystem() {
  // A source may outlive the system; detaching it keeps its later OnDestroy or destructor from
  // calling into a dead object.
  for (AudioSource* s : sources_) s->DetachFromSystem();
  backend_->Flush();
}

std::string AudioSystem::backendName() const { return backend_->name(); }

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterGain(masterVolume_);
}

void AudioSystem::Flush() { backend_->Flush(); }

void AudioSystem::BeginFrame(Engine& engine) {
  // Syncing comes first so that changed settings already shape the audio rendered by this frame's
  // advance.
  for (AudioSource* s : sources_) s->SyncVoices();
  backend_->Advance(engine.time().unscaledDeltaTime);
}

void AudioSystem::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources_, source); }

}  // namespace gyre
