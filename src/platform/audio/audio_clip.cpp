#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <filesystem>

#include "platform/log.h"

namespace gyre {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

AudioClipPtr LoadAudioClipFile(const std::string& filePath, std::string name) {
  if (name.empty()) name = filePath;
  SF_INFO info{};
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
  std::vector<float> interleaved(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
  sf_close(file);
  if (read <= 0) {
    Log::Error("Audio: sound \"" + filePath + "\" has no readable samples");
    return nullptr;
  }
  std::vector<float> mono(static_cast<size_t>(read));
  for (size_t f = 0; f < mono.size(); ++f) {
    float sum = 0;
    for (int c = 0; c < info.channels; ++c) sum += interleaved[f * static_cast<size_t>(info.channels) + static_cast<size_t>(c)];
    mono[f] = sum / static_cast<float>(info.channels);
  }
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
    if (file.empty())
      Log::Error("Audio: no sound file for \"" + key + "\"");
    else
      clip = LoadAudioClipFile(file, key);
  } else {
    Log::Error("Audio: \"" + key + "\" is not a path under Sounds/");
  }
  clips_.emplace(key, clip);
  return clip;
}

}  // namespace gyre
