#pragma once
// The audio service: owns the backend every AudioSource plays through and keeps it in step with
// the engine. In phase 1 of each frame it applies the sources' volume, pitch and loop settings
// and advances playback by the frame's unscaled delta, so a headless run of N frames at 60 fps
// renders exactly N/60 s into the file backend, and a sound started during frame N begins at
// that frame's unscaled time.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine_system.h"

namespace gyre {

class AudioBackend;
class AudioSource;

enum class AudioBackendKind {
  Device,  ///< the sound card through OpenAL Soft; silent (Null) when there is none
  Null,    ///< no output (`--no-sound`, CI); sources still play, advance and end on time
  File,    ///< everything played is mixed into a 44.1 kHz 16-bit mono WAV file
};

struct AudioOptions {
  AudioBackendKind backend = AudioBackendKind::Device;
  /// The WAV file the File backend writes (truncated on start).
  std::string path;
  /// Listener volume in [0, 1], multiplying every source.
  float masterVolume = 1;
};

class AudioSystem : public EngineSystem {
 public:
  /// The backend asked for. Device falls back to Null with one info line when there is no
  /// usable device; File falls back to Null with one error line when the file cannot be written.
  static std::unique_ptr<AudioSystem> Create(const AudioOptions& options);
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend, float masterVolume = 1);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& backend() { return *backend_; }
  /// "device", "null" or "file".
  std::string backendName() const;

  /// Listener volume in [0, 1] (clamped).
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

  /// Writes out the file backend's samples so far (also done on destruction).
  void Flush();

  void BeginFrame(Engine& engine) override;

  // Called by AudioSource between its Awake and its OnDestroy.
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

 private:
  std::unique_ptr<AudioBackend> backend_;
  float masterVolume_;
  std::vector<AudioSource*> sources_;
};

}  // namespace gyre
