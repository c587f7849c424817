/*
 * Loads a scene from JSON held in memory and checks that the AudioSource fields arrive on the live
 * components. The registry supplies the component type, the content library reads the scene with
 * it, and the engine builds the objects; a null audio backend lets a looping source count as
 * playing without a device.
 */
#include "platform/audio/audio_registry.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/json_content.h"
#include "platform/log.h"

namespace gyre {
namespace {

TEST(AudioRegistry, ContentSetsAudioSourceFields) {
  ComponentRegistry registry;
  // Registered before the scene is read, so that the type name in the JSON can be resolved.
  RegisterAudioComponents(registry);
  JsonContentLibrary content(
      std::make_unique<MemoryContentFiles>(std::map<std::string, std::string>{
          {"index.json", R"({"scenes": ["sounds"]})"},
          {"scenes/sounds.json", R"({"name": "sounds", "objects": [
             {"name": "Wind", "components": [{"type": "AudioSource", "fields": {
                "clip": "Sounds/wind", "loop": true, "volume": 0.25, "pitch": 1.5}}]},
             {"name": "Fx", "components": [{"type": "AudioSource", "fields": {
                "clip": null, "playOnAwake": false}}]}]})"}}),
      registry);
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock, .content = &content}};
  engine.AddSystem(AudioSystem::Create({AudioBackendKind::Null}));
  // Capturing begins before the load, so an error logged while reading a field or finding the clip
  // fails the test.
  LogCapture log;
  ASSERT_TRUE(engine.LoadSceneNow("sounds"));
  for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

  auto* wind = engine.Find("Wind")->GetComponent<AudioSource>();
  ASSERT_TRUE(wind);
  ASSERT_TRUE(wind->clip);
  EXPECT_EQ(wind->clip->name(), "Sounds/wind");
  EXPECT_TRUE(wind->loop);
  EXPECT_FLOAT_EQ(wind->volume, 0.25f);
  EXPECT_FLOAT_EQ(wind->pitch, 1.5f);
  EXPECT_TRUE(wind->isPlaying());  // played on awake, looping
  auto* fx = engine.Find("Fx")->GetComponent<AudioSource>();
  EXPECT_FALSE(fx->clip);
  EXPECT_FALSE(fx->playOnAwake);
}

}  // namespace
}  // namespace gyre
