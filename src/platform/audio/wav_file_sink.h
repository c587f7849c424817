#pragma once
// Streams 16-bit mono PCM into a WAV file through libsndfile; the header is kept valid after
// every flush, so the file can be read while the game still runs.
#include <cstdint>
#include <memory>
#include <string>

struct sf_private_tag;  // libsndfile's SNDFILE

namespace gyre {

struct SndfileLibrary;

class WavFileSink {
 public:
  /// Opens (truncates) `path`; ok() is false, with one error line, when it cannot be written.
  WavFileSink(const std::string& path, int sampleRate);
  ~WavFileSink();
  WavFileSink(const WavFileSink&) = delete;
  WavFileSink& operator=(const WavFileSink&) = delete;

  bool ok() const { return file_ != nullptr; }
  void Write(const std::int16_t* samples, size_t count);
  /// Rewrites the header for the samples written so far.
  void Flush();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  const SndfileLibrary* sf_ = nullptr;
  sf_private_tag* file_ = nullptr;
};

}  // namespace gyre
