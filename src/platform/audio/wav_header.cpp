#include "platform/audio/wav_header.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/file_read.h"

namespace gyre {

namespace {
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

std::optional<WavHeader> ReadWavHeader(const std::string& filePath) {
  // The chunks before the samples fit in the first few kilobytes of any file this game ships; a
  // file whose header runs further is left to the sound library.
  const std::optional<FileStart> start = ReadFileStart(filePath, 4096);
  if (!start) return std::nullopt;
  const std::string_view head = start->bytes;
  const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
  if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return std::nullopt;

  WavHeader header;
  int blockAlign = 0;
  std::size_t at = 12;
  while (at + 8 <= head.size()) {
    const std::string_view id = head.substr(at, 4);
    const std::uint32_t size = Le32(bytes + at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + std::min<std::uint32_t>(size, 26) > head.size()) return std::nullopt;
      const unsigned char* fmt = bytes + body;
      std::uint16_t format = Le16(fmt);
      const std::uint16_t bits = Le16(fmt + 14);
      // The extensible layout names its sample format in bytes 24-25.
      if (format == kFormatExtensible) format = size >= 26 ? Le16(fmt + 24) : 0;
      if (format != kFormatPcm && format != kFormatFloat) return std::nullopt;
      header.channels = Le16(fmt + 2);
      header.sampleRate = static_cast<int>(Le32(fmt + 4));
      blockAlign = Le16(fmt + 12);
      if (header.channels <= 0 || header.sampleRate <= 0 || bits == 0 || bits % 8 != 0 ||
          blockAlign != header.channels * (bits / 8))
        return std::nullopt;
    } else if (id == "data") {
      // A data chunk before its format, or one claiming more bytes than the file holds (a
      // streamed or cut-off file), is left to the sound library.
      if (blockAlign <= 0 || body + size > start->size) return std::nullopt;
      header.frames = static_cast<long long>(size / static_cast<std::uint32_t>(blockAlign));
      return header;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

}  // namespace gyre
