// A plain WAV's header read without the sound library gives what libsndfile reads from it, and
// anything it is not sure of is left to libsndfile.
#include "platform/audio/wav_header.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/sndfile_library.h"

namespace gyre {
namespace {

namespace fs = std::filesystem;

// Low byte first, as WAV stores its numbers: 0x1234 becomes 34 12. Bits above the sixteenth are
// dropped.
void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
// A nonzero claimedSize makes the size field lie about the body. An odd body gets a padding byte
// that the size does not count: "xyz" says 3 and takes up 4 bytes.
std::string Chunk(const std::string& id, const std::string& body, std::uint32_t claimedSize = 0) {
  std::string s = id;
  Put32(s, claimedSize ? claimedSize : static_cast<std::uint32_t>(body.size()));
  s += body;
  if (body.size() % 2) s += '\0';
  return s;
}
// Builds a format chunk whose derived fields agree with the arguments: stereo 16-bit at 22050 Hz
// gives 88200 bytes a second and 4 bytes a frame. subFormat is written for the extensible format
// alone and ignored for the others.
std::string Fmt(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits, unsigned subFormat = 0) {
  std::string f;
  Put16(f, format);
  Put16(f, channels);
  Put32(f, rate);
  Put32(f, rate * channels * bits / 8);
  Put16(f, channels * bits / 8);
  Put16(f, bits);
  if (format == 0xFFFE) {
    // Must match what follows: 2 bytes of valid bits, 4 of mask, 2 of sub-format and 14 of fixed
    // tail make 22.
    Put16(f, 22);        // extension size
    Put16(f, bits);      // valid bits
    Put32(f, channels == 2 ? 3u : 4u);  // channel mask
    Put16(f, subFormat);
    // The length is given because the bytes start with zeros, where a plain C string would end.
    f += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  return Chunk("fmt ", f);
}
// The size counts "WAVE" and the chunks, not the eight bytes before them.
std::string Riff(const std::string& chunks) {
  std::string s = "RIFF";
  Put32(s, static_cast<std::uint32_t>(4 + chunks.size()));
  return s + "WAVE" + chunks;
}

struct WavFiles : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("gyre_wav_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream is closed at the end of its statement, so the file is complete when its
  // path is returned. Binary mode keeps the bytes as they are.
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
};

TEST_F(WavFiles, ReadsWhatTheSoundLibraryReads) {
  struct Case {
    const char* name;
    std::string bytes;
    int channels, rate;
    long long frames;
  };
  // 8820 bytes: 4410 frames of 16-bit mono, or 2205 of stereo. The other bodies follow the same
  // division, 300 bytes by 3 for 24-bit and 400 by 4 for float.
  const std::string pcm(4410 * 2, '\x01');
  const Case cases[] = {
      {"mono16", Riff(Fmt(1, 1, 44100, 16) + Chunk("data", pcm)), 1, 44100, 4410},
      {"stereo16", Riff(Fmt(1, 2, 22050, 16) + Chunk("data", pcm)), 2, 22050, 2205},
      {"mono24", Riff(Fmt(1, 1, 48000, 24) + Chunk("data", std::string(300, '\x02'))), 1, 48000, 100},
      {"float32", Riff(Fmt(3, 1, 44100, 32) + Chunk("data", std::string(400, '\0'))), 1, 44100, 100},
      {"extensible", Riff(Fmt(0xFFFE, 2, 44100, 16, 1) + Chunk("data", pcm)), 2, 44100, 2205},
      // Other chunks before and between, one of odd size (padded to an even one).
      {"chunks", Riff(Chunk("LIST", "INFO") + Fmt(1, 1, 44100, 16) + Chunk("PAD ", "xyz") + Chunk("data", pcm)),
       1, 44100, 4410},
  };
  const SndfileLibrary* sf = SndfileLibrary::Get();
  ASSERT_NE(sf, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Write(std::string(c.name) + ".wav", c.bytes);
    const std::optional<WavHeader> header = ReadWavHeader(file);
    ASSERT_TRUE(header);
    // Checked against values counted by hand and then against libsndfile, so a mistake common to
    // both readers would show as well.
    EXPECT_EQ(header->channels, c.channels);
    EXPECT_EQ(header->sampleRate, c.rate);
    EXPECT_EQ(header->frames, c.frames);
    // Zeroed because libsndfile wants the format field to be 0 when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* handle = sf->open(file.c_str(), SFM_READ, &info);
    ASSERT_NE(handle, nullptr) << sf->strerror(nullptr);
    // open has filled in info already, so the handle can go before the comparison.
    sf->close(handle);
    EXPECT_EQ(info.channels, header->channels);
    EXPECT_EQ(info.samplerate, header->sampleRate);
    EXPECT_EQ(info.frames, header->frames);
  }
}

TEST_F(WavFiles, LeavesWhatItIsNotSureOfToTheSoundLibrary) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string pcm(800, '\x01');
  // Each case lacks something the frame count depends on. Cut at 30 bytes, the file ends ten bytes
  // into the 16-byte format body; compressed data cannot be turned into frames by dividing its
  // size; and a claimed size larger than the file would give frames that are not there.
  const Case cases[] = {
      {"empty", ""},
      {"not a wave", "RIFF\x10\0\0\0AVI LIST"},
      {"cut short", Riff(Fmt(1, 1, 44100, 16)).substr(0, 30)},
      {"compressed", Riff(Fmt(2, 1, 44100, 4) + Chunk("data", pcm))},
      {"extensible, compressed", Riff(Fmt(0xFFFE, 1, 44100, 16, 2) + Chunk("data", pcm))},
      {"data before its format", Riff(Chunk("data", pcm) + Fmt(1, 1, 44100, 16))},
      {"more data claimed than held", Riff(Fmt(1, 1, 44100, 16) + Chunk("data", pcm, 0xFFFFFFF0u))},
      {"no channels", Riff(Fmt(1, 0, 44100, 16) + Chunk("data", pcm))},
      {"no data", Riff(Fmt(1, 1, 44100, 16))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One file name serves all cases, since opening the stream for output empties the file first.
    EXPECT_FALSE(ReadWavHeader(Write("case.wav", c.bytes)));
  }
  EXPECT_FALSE(ReadWavHeader((dir / "missing.wav").string()));
}

TEST(ShippedWavHeaders, MatchTheSoundLibrary) {
  const SndfileLibrary* sf = SndfileLibrary::Get();
  ASSERT_NE(sf, nullptr);
  size_t checked = 0;
  // Looks at the top level of the sound folder and does not enter subfolders.
  for (const auto& entry : fs::directory_iterator(DefaultSoundRoot())) {
    if (entry.path().extension() != ".wav") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::optional<WavHeader> header = ReadWavHeader(entry.path().string());
    // The reader may decline a file in general, but a shipped WAV has to be plain enough for it to
    // read.
    ASSERT_TRUE(header);
    SF_INFO info{};
    SNDFILE* handle = sf->open(entry.path().c_str(), SFM_READ, &info);
    ASSERT_NE(handle, nullptr);
    sf->close(handle);
    EXPECT_EQ(header->channels, info.channels);
    EXPECT_EQ(header->sampleRate, info.samplerate);
    EXPECT_EQ(header->frames, info.frames);
    ++checked;
  }
  // Without this count an empty folder would pass with nothing compared.
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace gyre
