/*
 * Turns sound files into mono float clips and shares them by resource path. The cache maps a path
 * to a file, reads only its header and stores a clip that knows its length; the first call to
 * samples() opens the file again and decodes it. LoadAudioClipFile decodes at once instead.
 * Decoding in both cases goes through OpenSound, which checks the header, and DecodeMono, which
 * closes the handle.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/wav_header.h"
#include "platform/log.h"
#include "platform/sndfile_library.h"

namespace gyre {

namespace {

// Whether a header describes sound this game plays: some frames, at most ten minutes of them
// (a header claiming more is corrupt for this game); else one error line.
bool UsableHeader(const std::string& filePath, int channels, int sampleRate, long long frames) {
  // The limit counts frames, 26,460,000 of them, which is ten minutes at 44100 Hz; other sample
  // rates reach it at another duration.
  constexpr long long kMaxFrames = 44100LL * 600;
  if (channels > 0 && sampleRate > 0 && frames > 0 && frames <= kMaxFrames) return true;
  Log::Error("Audio: sound \"" + filePath + "\" is empty or has an unusable format");
  return false;
}

// Opens a sound file and checks its header; null, with one error line, when it is unusable or
// the sound library is missing.
SNDFILE* OpenSound(const SndfileLibrary* sf, const std::string& filePath, SF_INFO& info) {
  // libsndfile expects the format field to be zero when a file is opened for reading.
  info = SF_INFO{};
  if (!sf) {
    Log::Error("Audio: cannot read sound \"" + filePath + "\": libsndfile is not available");
    return nullptr;
  }
  SNDFILE* file = sf->open(filePath.c_str(), SFM_READ, &info);
  if (!file) {
    // A failed open leaves no handle, so the null argument asks the library for the error of that
    // last attempt.
    Log::Error("Audio: cannot read sound \"" + filePath + "\": " + sf->strerror(nullptr));
    return nullptr;
  }
  if (!UsableHeader(filePath, info.channels, info.samplerate, info.frames)) {
    sf->close(file);
    return nullptr;
  }
  // From here the caller owns the handle and must close it, or pass it to DecodeMono, which does.
  return file;
}

// Reads every frame of an opened file as mono (channels averaged) and closes it; empty, with one
// error line, when nothing can be read.
std::vector<float> DecodeMono(const SndfileLibrary& sf, SNDFILE* file, const SF_INFO& info,
                              const std::string& filePath) {
  std::vector<float> interleaved(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  const sf_count_t read = sf.readf_float(file, interleaved.data(), info.frames);
  sf.close(file);
  if (read <= 0) {
    Log::Error("Audio: sound \"" + filePath + "\" has no readable samples");
    return {};
  }
  // Sized by the frames really read, which can be fewer than the header promised.
  std::vector<float> mono(static_cast<size_t>(read));
  for (size_t f = 0; f < mono.size(); ++f) {
    float sum = 0;
    // In a stereo file frame 3 is made of elements 6 and 7; values 0.5 and -0.1 average to 0.2.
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

// Keeps the header's frame count and rate, so the length is known before any sample is decoded.
AudioClip::AudioClip(std::string name, std::string filePath, long long frames, int sampleRate)
    : name_(std::move(name)),
      filePath_(std::move(filePath)),
      frames_(std::max(frames, 0LL)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      decoded_(false) {}

const std::vector<float>& AudioClip::samples() const {
  // Threads that ask at the same time wait for a single decode. A failed decode also counts as
  // done: samples stay empty and the file is not tried again. The frame count is not updated here,
  // so index by the vector's own size.
  std::call_once(decodeOnce_, [this] {
    if (decoded_) return;
    const SndfileLibrary* sf = SndfileLibrary::Get();
    SF_INFO info;
    if (SNDFILE* file = OpenSound(sf, filePath_, info)) samples_ = DecodeMono(*sf, file, info, filePath_);
    decoded_ = true;
  });
  return samples_;
}

AudioClipPtr LoadAudioClipFile(const std::string& filePath, std::string name) {
  if (name.empty()) name = filePath;
  const SndfileLibrary* sf = SndfileLibrary::Get();
  SF_INFO info;
  SNDFILE* file = OpenSound(sf, filePath, info);
  if (!file) return nullptr;
  std::vector<float> mono = DecodeMono(*sf, file, info, filePath);
  // DecodeMono has already closed the file and logged the error.
  if (mono.empty()) return nullptr;
  return std::make_shared<AudioClip>(std::move(name), std::move(mono), info.samplerate);
}

std::string DefaultSoundRoot() { return std::string(GYRE_CONTENT_DIR) + "/sounds"; }

// With root "/r", "Sounds/ui/click" gives "/r/ui/click", without an extension. Any "." or ".."
// part is refused, even where the path would end up inside the root.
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
  // Clips are keyed by resource path alone, so entries from the old root would otherwise answer
  // for the new one.
  clips_.clear();
}

AudioClipCache& AudioClipCache::Shared() {
  static AudioClipCache cache(DefaultSoundRoot());
  return cache;
}

AudioClipPtr AudioClipCache::Get(std::string_view resourcePath) {
  const std::string key(resourcePath);
  // A stored null is a hit too, so a missing or unusable sound is searched for and logged once
  // until the root changes.
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  AudioClipPtr clip;
  if (auto stem = SoundFileStem(root_, resourcePath)) {
    std::string file;
    // The order decides when several files share a stem: .wav wins over .ogg, and .ogg over .flac.
    for (const char* ext : {".wav", ".ogg", ".flac"}) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(*stem + ext, ec)) {
        file = *stem + ext;
        break;
      }
    }
    // Only the header for now: the samples wait for the clip's first play. A plain WAV's is
    // read here, anything else's through the sound library.
    if (file.empty()) {
      Log::Error("Audio: no sound file for \"" + key + "\"");
    } else if (const std::optional<WavHeader> wav = ReadWavHeader(file)) {
      if (UsableHeader(file, wav->channels, wav->sampleRate, wav->frames))
        clip = std::make_shared<AudioClip>(key, file, wav->frames, wav->sampleRate);
    } else {
      const SndfileLibrary* sf = SndfileLibrary::Get();
      SF_INFO info;
      if (SNDFILE* handle = OpenSound(sf, file, info)) {
        // Only the header was needed; the clip opens the file for itself when it decodes.
        sf->close(handle);
        clip = std::make_shared<AudioClip>(key, file, static_cast<long long>(info.frames), info.samplerate);
      }
    }
  } else {
    Log::Error("Audio: \"" + key + "\" is not a path under Sounds/");
  }
  clips_.emplace(key, clip);
  return clip;
}

}  // namespace gyre
