#include "platform/audio/wav_header.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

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
  std::error_code ec;
  const std::uintmax_t fileSize = std::filesystem::file_size(filePath, ec);
  std::ifstream in(filePath, std::ios::binary);
  if (ec || !in) return std::nullopt;
  // The chunks before the samples fit in the first read in any file this game ships; one that
  // does not is read piece by piece.
  std::array<unsigned char, 4096> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  const std::uintmax_t headSize = static_cast<std::uintmax_t>(in.gcount());
  in.clear();
  auto bytesAt = [&](std::uintmax_t at, size_t count, unsigned char* out) {
    if (at + count <= headSize) {
      std::copy_n(head.begin() + static_cast<std::ptrdiff_t>(at), count, out);
      return true;
    }
    in.seekg(static_cast<std::streamoff>(at));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count)));
  };

  std::array<unsigned char, 12> riff{};
  if (!bytesAt(0, riff.size(), riff.data()) ||
      std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<const char*>(riff.data()) + 8, 4) != "WAVE")
    return std::nullopt;

  WavHeader header;
  int blockAlign = 0;
  std::uintmax_t at = 12;
  // A handful of chunks at most precede the samples in any sane file.
  for (int chunk = 0; chunk < 64 && at + 8 <= fileSize; ++chunk) {
    std::array<unsigned char, 8> chunkHead{};
    if (!bytesAt(at, chunkHead.size(), chunkHead.data())) return std::nullopt;
    const std::string_view id(reinterpret_cast<const char*>(chunkHead.data()), 4);
    const std::uint32_t size = Le32(chunkHead.data() + 4);
    const std::uintmax_t body = at + 8;
    if (id == "fmt ") {
      // The plain fields, and for the extensible layout its sub-format code (bytes 24-25).
      std::array<unsigned char, 26> fmt{};
      if (size < 16 || !bytesAt(body, std::min<std::uint32_t>(size, 26), fmt.data())) return std::nullopt;
      std::uint16_t format = Le16(fmt.data());
      const std::uint16_t bits = Le16(fmt.data() + 14);
      if (format == kFormatExtensible) format = size >= 26 ? Le16(fmt.data() + 24) : 0;
      if (format != kFormatPcm && format != kFormatFloat) return std::nullopt;
      header.channels = Le16(fmt.data() + 2);
      header.sampleRate = static_cast<int>(Le32(fmt.data() + 4));
      blockAlign = Le16(fmt.data() + 12);
      if (header.channels <= 0 || header.sampleRate <= 0 || bits == 0 || bits % 8 != 0 ||
          blockAlign != header.channels * (bits / 8))
        return std::nullopt;
    } else if (id == "data") {
      // A data chunk before its format, or one claiming more bytes than the file holds (a
      // streamed or cut-off file), is left to the sound library.
      if (blockAlign <= 0 || body + size > fileSize) return std::nullopt;
      header.frames = static_cast<long long>(size / static_cast<std::uint32_t>(blockAlign));
      return header;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

}  // namespace gyre
