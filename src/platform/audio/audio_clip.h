#pragma once
// Sound clips: decoded once into mono float samples and shared by every source that plays them.
// "Sounds/jump" is content/sounds/jump.wav (or .ogg/.flac). Paths come from content, so anything
// that would leave the sound folder ("..", absolute paths) is refused.
//
// A clip read through the cache knows its length from the file's header and decodes its samples
// the first time they are asked for (the first play on a device or into a file): a level names
// every sound it might play, and a headless run, whose silent backend needs only lengths, decodes
// none.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gyre {

class AudioClip {
 public:
  /// A clip from mono samples in [-1, 1] at `sampleRate` Hz (must be > 0).
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  /// A clip of `frames` frames at `sampleRate` Hz in the sound file `filePath` (as its header
  /// says), decoded on the first call of samples().
  AudioClip(std::string name, std::string filePath, long long frames, int sampleRate);

  /// The resource path it was loaded from ("Sounds/jump"), or the name given.
  const std::string& name() const { return name_; }
  /// Mono samples in [-1, 1] (decoded now if they were not yet; empty, with one error line, when
  /// the file cannot be decoded any more).
  const std::vector<float>& samples() const;
  /// Whether the samples are in memory.
  bool decoded() const { return decoded_; }
  /// Length in samples (frames): the decoded count, or the header's before decoding.
  long long frameCount() const { return decoded_ ? static_cast<long long>(samples_.size()) : frames_; }
  /// Samples per second.
  int sampleRate() const { return sampleRate_; }
  /// Length in seconds at pitch 1.
  double length() const { return static_cast<double>(frameCount()) / sampleRate_; }

 private:
  std::string name_;
  std::string filePath_;  // empty when built from samples
  long long frames_;
  int sampleRate_;
  mutable std::once_flag decodeOnce_;
  mutable bool decoded_;
  mutable std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// Decodes a sound file (any format libsndfile reads; channels are averaged to mono). Null, with
/// one error line naming the file and the reason, when it is missing, corrupt or empty.
AudioClipPtr LoadAudioClipFile(const std::string& filePath, std::string name = {});

/// The shipped sound folder (content/sounds of the build).
std::string DefaultSoundRoot();

/// The file stem behind a resource path ("Sounds/a/b" → `root`/a/b), or nothing for a path
/// outside "Sounds/" or one that tries to leave the folder.
std::optional<std::string> SoundFileStem(std::string_view root, std::string_view resourcePath);

/// Clips by resource path, kept while the cache lives: the file is found and its header checked on
/// the first Get, its samples decoded on the clip's first play. A failed path is remembered, so it
/// is reported once.
class AudioClipCache {
 public:
  explicit AudioClipCache(std::string root);

  /// The process-wide cache used by content fields naming clips: the shipped sounds, or those of
  /// the folder given to SetRoot.
  static AudioClipCache& Shared();
  /// Reads sounds from `root` from now on (the sounds of another content folder); clips of the
  /// former root are forgotten.
  void SetRoot(std::string root);

  /// The clip at `resourcePath` ("Sounds/jump"), or null with one error line.
  AudioClipPtr Get(std::string_view resourcePath);
  const std::string& root() const { return root_; }

 private:
  std::string root_;
  std::unordered_map<std::string, AudioClipPtr> clips_;
};

}  // namespace gyre
