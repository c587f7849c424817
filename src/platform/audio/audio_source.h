#pragma once
// A sound player on an object: one main clip (Play/Stop, optionally looping) plus any number of
// overlapping one-shots (PlayOneShot). Volume and pitch apply to both and may be changed at any
// time; the audio system applies them at the start of the next frame. Disabling the source (or
// deactivating its object) stops it; enabling plays `clip` again when `playOnAwake` is set.
//
// Without an AudioSystem in the engine a source is silent and never reports playing.
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_field.h"
#include "platform/component.h"

namespace gyre {

class AudioSystem;

class AudioSource : public Component {
 public:
  /// The clip Play() plays; null plays nothing.
  AudioClipPtr clip;
  /// Whether Play() repeats the clip until Stop(); read again every frame.
  bool loop = false;
  /// Linear volume, clamped to [0, 1] when applied.
  float volume = 1;
  /// Playback-rate factor (2: an octave up, half the duration), clamped to [0.01, 4] when applied.
  float pitch = 1;
  /// Plays `clip` whenever the source becomes enabled in an active object.
  bool playOnAwake = true;

  /// (Re)starts `clip` from its beginning; a warning and nothing else when the source is disabled.
  void Play();
  /// Plays `oneShot` once over whatever plays, at volume × `volumeScale`; Stop() and disabling
  /// end it too, while destroying the object lets it play to its end.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  /// Stops the main clip and every one-shot (each fades out over a few milliseconds).
  void Stop();
  /// True while the main clip plays (one-shots do not count).
  bool isPlaying() const;
  /// Seconds into the main clip; 0 when it does not play.
  double time() const;
  /// Length of `clip` in seconds at pitch 1; 0 without a clip.
  double clipLength() const { return clip ? clip->length() : 0.0; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~AudioSource() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  AudioBackend* Backend();
  float Gain(float scale) const;
  float Pitch() const;
  // Called by the audio system each frame: pushes changed settings, forgets ended voices.
  void SyncVoices();
  void DetachFromSystem() { system_ = nullptr; }

  AudioSystem* system_ = nullptr;
  bool registered_ = false;
  VoiceId main_ = kNoVoice;
  std::vector<OneShot> oneShots_;
  float appliedVolume_ = -1, appliedPitch_ = -1;
  bool appliedLoop_ = false;
};

}  // namespace gyre
