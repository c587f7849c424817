#pragma once
// The length and rate of a plain WAV file from its header, read without the sound library: a
// level names every sound it might play, and a run that plays none (headless) needs only their
// lengths, so it never loads libsndfile and its codecs.
#include <optional>
#include <string>

namespace gyre {

struct WavHeader {
  int channels = 0;
  int sampleRate = 0;
  long long frames = 0;
};

/// The header of a RIFF/WAVE file holding integer or float PCM ("fmt " before "data", both within
/// the first 4 KiB, the data chunk's size within the file); nothing for anything else (another
/// format, a compressed or streamed WAV, a damaged header), which the sound library then judges.
std::optional<WavHeader> ReadWavHeader(const std::string& filePath);

}  // namespace gyre
