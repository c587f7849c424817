#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>

#include "platform/log.h"

namespace gyre {

namespace {

// Opens a sound file and checks its header; null, with one error line, when it is unusable.
SNDFILE* OpenSound(const std::string& filePath, SF_INFO& info) {
  info = SF_INFO{};
  SNDFILE* file = sf_open(filePath.c_str(), SFM_READ, &info);
  if (!file) {
    Log::Error("Audio: cannot read sound \"" + filePath + "\": " + sf_strerror(nullptr));
    return nullptr;
  }
  // Cap at ten minutes of audio: a header claiming more is corrupt for this game.
  constexpr sf_count_t kMaxFrames = 44100LL * 600;
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0 || info.frames > kMaxFrames) {
    sf_close(file);
    Log::Error("Audio: sound \"" + filePath + "\" is empty or has an unusable format");
    return nullptr;
  }
  return file;
}

// Reads every frame of an opened file as mono (channels averaged) and closes it; empty, with one
// error line, when nothing can be read.
std::vector<float> DecodeMono(SNDFILE* file, const SF_INFO& info, const std::string& filePath) {
  std::vector<float> interleaved(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
  sf_close(file);
  if (read <= 0) {
    Log::Error("Audio: sound \"" + filePath + "\" has no readable samples");
    return {};
  }
  std::vector<float> mono(static_cast<size_t>(read));
  for (size_t f = 0; f < mono.size(); ++f) {
    float sum = 0;
    for (int c = 0; c < info.channels; ++c) sum += interleaved[f * static_cast<size_t>(info.channels) + static_cast<size_t>(c)];
    mono[f] = sum / static_cast<float>(info.channels);
  }
  return mono;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      frames_(static_cast<long long>(samples.size())),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      decoded_(true),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, std::string filePath, long long frames, int sampleRate)
    : name_(std::move(name)),
      filePath_(std::move(filePath)),
      frames_(std::max(frames, 0LL)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      decoded_(false) {}

const std::vector<float>& AudioClip::samples() const {
  std::call_once(decodeOnce_, [this] {
    if (decoded_) return;
    SF_INFO info;
    if (SNDFILE* file = OpenSound(filePath_, info)) samples_ = DecodeMono(file, info, filePath_);
    decoded_ = true;
  });
  return samples_;
}

AudioClipPtr LoadAudioClipFile(const std::string& filePath, std::string name) {
  if (name.empty()) name = filePath;
  SF_INFO info;
  SNDFILE* file = OpenSound(filePath, info);
  if (!file) return nullptr;
  std::vector<float> mono = DecodeMono(file, info, filePath);
  if (mono.empty()) return nullptr;
  return std::make_shared<AudioClip>(std::move(name), std::move(mono), info.samplerate);
}

std::string DefaultSoundRoot() { return std::string(GYRE_CONTENT_DIR) + "/sounds"; }

std::optional<std::string> SoundFileStem(std::string_view root, std::string_view resourcePath) {
  constexpr std::string_view kPrefix = "Sounds/";
  if (resourcePath.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::filesystem::path rel{std::string(resourcePath.substr(kPrefix.size()))};
  if (rel.empty() || rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel)
    if (part == ".." || part == ".") return std::nullopt;
  return (std::filesystem::path(std::string(root)) / rel).string();
}

AudioClipCache::AudioClipCache(std::string root) : root_(std::move(root)) {}

void AudioClipCache::SetRoot(std::string root) {
  if (root == root_) return;
  root_ = std::move(root);
  clips_.clear();
}

AudioClipCache& AudioClipCache::Shared() {
  static AudioClipCache cache(DefaultSoundRoot());
  return cache;
}

AudioClipPtr AudioClipCache::Get(std::string_view resourcePath) {
  const std::string key(resourcePath);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  AudioClipPtr clip;
  if (auto stem = SoundFileStem(root_, resourcePath)) {
    std::string file;
    for (const char* ext : {".wav", ".ogg", ".flac"}) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(*stem + ext, ec)) {
        file = *stem + ext;
        break;
      }
    }
    SF_INFO info;
    if (file.empty()) {
      Log::Error("Audio: no sound file for \"" + key + "\"");
    } else if (SNDFILE* handle = OpenSound(file, info)) {
      // Only the header for now: the samples wait for the clip's first play.
      sf_close(handle);
      clip = std::make_shared<AudioClip>(key, file, static_cast<long long>(info.frames), info.samplerate);
    }
  } else {
    Log::Error("Audio: \"" + key + "\" is not a path under Sounds/");
  }
  clips_.emplace(key, clip);
  return clip;
}

}  // namespace gyre
