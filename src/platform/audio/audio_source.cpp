/*
 * Drives playback on a backend through voice handles: one for the main clip and a list for
 * overlapping one-shots. Playing needs an enabled source and an audio system, which is looked up
 * on demand and given this source so that it gets a sync each frame. That sync drops ended voices
 * and pushes changed settings, comparing the public fields with the values last applied. Disabling
 * the source lets go of its voices, and destroying it also unregisters it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace gyre {

AudioBackend* AudioSource::Backend() {
  // A failed lookup is not remembered, so a later call tries again.
  if (!system_) {
    system_ = engine().GetSystem<AudioSystem>();
    if (system_ && !registered_) {
      system_->Register(this);
      registered_ = true;
    }
  }
  return system_ ? &system_->backend() : nullptr;
}

float AudioSource::Gain(float scale) const { return std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, scale); }

float AudioSource::Pitch() const { return std::clamp(pitch, 0.01f, 4.0f); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Audio: cannot play a disabled audio source on \"" + gameObject().name() + "\"");
    return;
  }
  AudioBackend* b = Backend();
  if (!b) return;
  if (main_ != kNoVoice) b->Stop(main_);
  main_ = clip ? b->Start(clip, {Gain(1), Pitch(), loop, 0}) : kNoVoice;
  // The raw fields are remembered, not the clamped values: raising the volume from 1 to 2 counts
  // as a change but sends gain 1 again.
  appliedVolume_ = volume;
  appliedPitch_ = pitch;
  appliedLoop_ = loop;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Audio: cannot play a disabled audio source on \"" + gameObject().name() + "\"");
    return;
  }
  AudioBackend* b = Backend();
  if (!b) return;
  const VoiceId v = b->Start(oneShot, {Gain(volumeScale), Pitch(), false, 0});
  if (v != kNoVoice) oneShots_.push_back({v, volumeScale});
}

void AudioSource::Stop() {
  if (!system_) return;
  AudioBackend& b = system_->backend();
  if (main_ != kNoVoice) b.Stop(main_);
  for (const OneShot& o : oneShots_) b.Stop(o.voice);
  main_ = kNoVoice;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return system_ && main_ != kNoVoice && system_->backend().IsPlaying(main_); }

double AudioSource::time() const { return isPlaying() ? system_->backend().Position(main_) : 0.0; }

void AudioSource::SyncVoices() {
  AudioBackend& b = system_->backend();
  if (main_ != kNoVoice && !b.IsPlaying(main_)) main_ = kNoVoice;
  std::erase_if(oneShots_, [&](const OneShot& o) { return !b.IsPlaying(o.voice); });
  const bool volumeChanged = volume != appliedVolume_;
  const bool pitchChanged = pitch != appliedPitch_;
  if (main_ != kNoVoice) {
    if (volumeChanged) b.SetGain(main_, Gain(1));
    if (pitchChanged) b.SetPitch(main_, Pitch());
    if (loop != appliedLoop_) b.SetLoop(main_, loop);
  }
  // Each one-shot keeps its own scale, so a volume lowered to 0.6 gives a one-shot of scale 0.5 a
  // gain of 0.3.
  for (const OneShot& o : oneShots_) {
    if (volumeChanged) b.SetGain(o.voice, Gain(o.scale));
    if (pitchChanged) b.SetPitch(o.voice, Pitch());
  }
  appliedVolume_ = volume;
  appliedPitch_ = pitch;
  appliedLoop_ = loop;
}

void AudioSource::Awake() { Backend(); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // A one-shot is fire and forget: when the object goes (a reload, a scene change) it plays to
  // its end instead of being cut; switching the source off still silences it.
  if (gameObject().destroyRequested()) oneShots_.clear();
  // For a destroyed object the one-shot list is already empty here, so this ends the main clip
  // alone.
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
  if (system_ && registered_) system_->Unregister(this);
  // Resetting both members keeps the destructor from unregistering a second time.
  registered_ = false;
  system_ = nullptr;
}

AudioSource::~AudioSource() {
  if (system_ && registered_) system_->Unregister(this);
}

}  // namespace gyre
