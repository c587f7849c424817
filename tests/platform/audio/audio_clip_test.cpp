/*
 * Checks how sound clips get from WAV files into memory and into component fields. The fixture
 * writes a small sound folder for each test; the cache is then asked for clips by resource path,
 * giving length and rate at once and samples when a mixer with a sink starts the clip. Failures
 * are followed as well: a bad path logs one error, a source given an unreadable file stays silent,
 * and the field codec turns a JSON value into a clip or an error text.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_clip_field.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/software_mixer.h"
#include "platform/audio/wav_file_sink.h"
#include "platform/engine.h"
#include "platform/field_codec.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace gyre {
namespace {

// Process id and test name go into the folder name, so test processes running side by side never
// delete or overwrite each other's files.
struct SoundFolder : ::testing::Test {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("gyre_sounds_" + std::to_string(::getpid()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    std::filesystem::create_directories(root / "ui");
    {
      // The inner scope destroys the sink before a test opens click.wav, so nothing reads the file
      // while it is still being written.
      WavFileSink sink((root / "ui" / "click.wav").string(), 22050);
      // 2205 samples at 22050 Hz last 0.1 s, the length the tests expect.
      std::vector<std::int16_t> s(2205, 0);
      // A ramp 0, 100, 200 up to 9900, then over again. Sample 1 is therefore 100, which the
      // decoding test looks for.
      for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(i % 100 * 100);
      sink.Write(s.data(), s.size());
    }
    std::ofstream(root / "broken.wav") << "RIFF\x10\0\0\0WAVEjunk that is not audio";
    std::ofstream(root / "empty.wav");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
};

TEST_F(SoundFolder, LoadsByResourcePathAndCaches) {
  AudioClipCache cache(root.string());
  AudioClipPtr clip = cache.Get("Sounds/ui/click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Sounds/ui/click");
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_DOUBLE_EQ(clip->length(), 0.1);
  // This compares pointers: the second call must hand out the same clip object, not an equal copy.
  EXPECT_EQ(cache.Get("Sounds/ui/click"), clip);
}

// A level names every sound it might play: the cache reads only headers, and a clip's samples
// are decoded by the first backend that needs them (never by the silent one).
TEST_F(SoundFolder, CachedClipsKnowTheirLengthAndDecodeOnFirstPlayWithSound) {
  AudioClipCache cache(root.string());
  AudioClipPtr clip = cache.Get("Sounds/ui/click");
  ASSERT_TRUE(clip);
  EXPECT_FALSE(clip->decoded());
  EXPECT_EQ(clip->frameCount(), 2205);
  SoftwareMixer silent;
  const VoiceId v = silent.Start(clip, {});
  // 0.09 s stops just short of the 0.1 s clip, and the next 0.02 s passes its end.
  silent.Advance(0.09);
  EXPECT_TRUE(silent.IsPlaying(v));
  silent.Advance(0.02);
  EXPECT_FALSE(silent.IsPlaying(v)) << "it ends on time from the header's length";
  EXPECT_FALSE(clip->decoded());

  size_t written = 0;
  // A sink that merely counts is enough to make the mixer need real samples, so Start decodes the
  // clip before any time has advanced.
  SoftwareMixer file("file", {[&](const std::int16_t*, size_t n) { written += n; }, {}});
  EXPECT_NE(file.Start(clip, {}), kNoVoice);
  EXPECT_TRUE(clip->decoded());
  ASSERT_EQ(clip->samples().size(), 2205u);
  // The 16-bit value 100 becomes 100 / 32768; the tolerance is smaller than one 16-bit step, about
  // 3e-5.
  EXPECT_NEAR(clip->samples()[1], 100.0f / 32768.0f, 1e-5f);
}

TEST_F(SoundFolder, BadPathsAndFilesLogOnceAndGiveNoClip) {
  struct Case { const char* path; const char* error; };
  const Case cases[] = {
      {"Sounds/missing", "Audio: no sound file for \"Sounds/missing\""},
      {"Sounds/broken", "broken.wav"},
      {"Sounds/empty", "empty.wav"},
      {"Sounds/../secret", "Audio: \"Sounds/../secret\" is not a path under Sounds/"},
      {"Sounds//etc/passwd", "is not a path under Sounds/"},
      {"Textures/glow", "is not a path under Sounds/"},
  };
  AudioClipCache cache(root.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A fresh capture for each case, so the single line expected below covers both Get calls: the
    // second one must fail without logging again.
    LogCapture log;
    EXPECT_FALSE(cache.Get(c.path));
    EXPECT_FALSE(cache.Get(c.path));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.error), std::string::npos) << log.Lines()[0].text;
  }
}

TEST_F(SoundFolder, ABrokenClipPlaysNothing) {
  LogCapture log;
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  engine.AddSystem(AudioSystem::Create({AudioBackendKind::Null}));
  GameObject* g = engine.CreateUnbuilt("Speaker");
  auto* s = static_cast<AudioSource*>(g->AddComponent(std::make_unique<AudioSource>()));
  // The file is loaded without the cache, so the error naming it has to come from the loader
  // itself.
  s->clip = LoadAudioClipFile((root / "broken.wav").string());
  // playOnAwake keeps its default here, so Build already tries to play the clip before the
  // explicit Play does.
  engine.Build(g);
  s->Play();
  s->PlayOneShot(nullptr);
  engine.StepHeadless(clock);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->clipLength(), 0.0);
  EXPECT_TRUE(log.Contains("broken.wav"));
}

// Content names clips by path; a value of the wrong kind is a content error.
struct NoRefs : FieldContext {
  ComponentRegistry reg;
  void RequestRef(RefRequest) override {}
  const ComponentRegistry& registry() const override { return reg; }
  bool HasTemplate(std::string_view) const override { return false; }
};

TEST(AudioClipField, ReadsPathsNullAndRejectsOtherValues) {
  NoRefs ctx;
  std::string error;
  // The clip starts out set, so that reading null has something to clear.
  AudioClipPtr clip = std::make_shared<AudioClip>("x", std::vector<float>{0.1f}, 44100);
  EXPECT_TRUE(FieldCodec<AudioClipPtr>::Read(nlohmann::json(nullptr), clip, ctx, error));
  EXPECT_FALSE(clip);
  EXPECT_FALSE(FieldCodec<AudioClipPtr>::Read(nlohmann::json(3), clip, ctx, error));
  EXPECT_EQ(error, "expected a sound path such as \"Sounds/jump\"");
  LogCapture log;
  // A sound that does not exist is a problem of the content that names it.
  EXPECT_FALSE(FieldCodec<AudioClipPtr>::Read(nlohmann::json("Sounds/doesNotExist"), clip, ctx, error));
  EXPECT_FALSE(clip);
  // The codec looks the path up in the shared cache: its error ends with that cache's root, and
  // the cache logs its own line besides.
  EXPECT_EQ(error, "no readable sound \"Sounds/doesNotExist\" in " + AudioClipCache::Shared().root());
  EXPECT_TRUE(log.Has(LogLevel::Error, "Audio: no sound file for \"Sounds/doesNotExist\""));
}

}  // namespace
}  // namespace gyre
