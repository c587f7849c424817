/*
 * Checks how the sound manager turns calls and stored settings into source volumes, clips and
 * voices, on an engine stepped by a manual clock. A recording backend makes no sound and writes
 * each start and stop into lists owned by the fixture, so tests can count voices by clip name or
 * follow one by its id. Each test builds the manager through Make, calls it, and steps frames
 * wherever a fade, a ramp or a delayed stop needs time to pass.
 */
#include "audio/sound_man.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/tween.h"

namespace gyre {
namespace {

// Remembers what was started; voices play until stopped.
class RecordingBackend final : public AudioBackend {
 public:
  // Ties a clip name to the id its voice was given, so a test can look that id up in the stopped
  // list.
  struct Started {
    std::string clip;
    VoiceId id;
  };
  // Both lists belong to the fixture and must outlive this backend, which writes through the
  // pointers.
  std::vector<Started>* started;
  std::vector<VoiceId>* stopped;
  RecordingBackend(std::vector<Started>* s, std::vector<VoiceId>* st) : started(s), stopped(st) {}

  VoiceId Start(const AudioClipPtr& clip, const VoiceParams&) override {
    // The id is raised before it is recorded, so the first voice is 1 and the recorded id equals
    // the returned one.
    started->push_back({clip->name(), ++next_});
    return next_;
  }
  void Stop(VoiceId voice) override { stopped->push_back(voice); }
  void SetGain(VoiceId, float) override {}
  void SetPitch(VoiceId, float) override {}
  void SetLoop(VoiceId, bool) override {}
  // Clip length plays no part: a started voice counts as playing until its id appears in the
  // stopped list, so a source falls silent here only through Stop.
  bool IsPlaying(VoiceId voice) const override {
    for (VoiceId s : *stopped)
      if (s == voice) return false;
    return voice != kNoVoice;
  }
  double Position(VoiceId) const override { return 0; }
  void SetMasterGain(float) override {}
  void Advance(double) override {}
  std::string name() const override { return "recording"; }

 private:
  VoiceId next_ = 0;
};

// At 1000 samples a second the sample count is the length in milliseconds: 0.05 s gives 50
// samples, each 0.1.
AudioClipPtr Clip(std::string name, double seconds = 0.2) {
  return std::make_shared<AudioClip>(std::move(name), std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f), 1000);
}

class SoundManTest : public ::testing::Test {
 protected:
  SoundManTest() {
    engine.AddSystem(std::make_unique<AudioSystem>(std::make_unique<RecordingBackend>(&started, &stopped)));
  }

  /// The manager's object as the template has it: effects and hum sources on the object,
  /// cannon, swing and wind on children.
  SoundMan* Make() {
    // The object stays unbuilt until its sources, children and clips are in place. Make never
    // assigns fx, loopStayAS or loopStayASOriginalVol; the manager fills them in itself, and the
    // first test reads them straight after Build.
    GameObject* g = engine.CreateUnbuilt("SoundMan");
    g->AddComponent<AudioSource>()->playOnAwake = false;
    auto* hum = g->AddComponent<AudioSource>();
    hum->playOnAwake = false;
    hum->loop = true;
    // Differs from the default so that the first test can recognise it in loopStayASOriginalVol.
    hum->volume = 0.7f;
    auto* sm = g->AddComponent<SoundMan>();
    auto child = [&](const char* name) {
      GameObject* c = engine.CreateUnbuilt(name, &g->transform());
      auto* s = c->AddComponent<AudioSource>();
      s->playOnAwake = false;
      return Ref<AudioSource>(s);
    };
    sm->cannonAS = child("Cannon");
    sm->swingAS = child("Swing");
    sm->windAS = child("Wind");
    sm->loopStay = Clip("loopStay", 1.0);
    sm->enterLoop = Clip("enterLoop");
    sm->playerJump = Clip("playerJump");
    sm->lose = Clip("lose", 0.45);
    // The lengths of this clip and the next decide how many ticks fit in RapidTicksNeverOverlap.
    sm->countingScore = Clip("countingScore", 0.1);
    sm->roletaPassNumberSound = Clip("roleta", 0.05);
    sm->cannonFire = {Clip("fire1"), Clip("fire2"), Clip("fire3")};
    sm->swing = Clip("swing", 1.0);
    sm->cannonStay = Clip("cannonStay", 1.0);
    sm->wind = Clip("wind", 1.0);
    engine.Build(g);
    return sm;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.StepHeadless(clock);
  }
  // Counts voices ever started with this clip, including those stopped since.
  int Starts(std::string_view clip) const {
    int n = 0;
    for (const auto& s : started) n += s.clip == clip;
    return n;
  }

  // The lists, clock and store are declared before the engine, so they are destroyed after it and
  // its pointers to them stay valid to the end.
  std::vector<RecordingBackend::Started> started;
  std::vector<VoiceId> stopped;
  ManualRealClock clock;
  MemoryStore store;
  Engine engine{EngineOptions{.realClock = &clock, .store = &store}};
  LogCapture log;
};

TEST_F(SoundManTest, FreshSettingsAndTheLoopHum) {
  SoundMan* sm = Make();
  EXPECT_EQ(SoundMan::Instance(), sm);
  EXPECT_EQ(sm->GeneralVolume(), 0.5f);
  EXPECT_EQ(sm->LoopVolume(), 1.0f);
  EXPECT_FALSE(sm->IsMute());
  EXPECT_EQ(sm->loopStayASOriginalVol, 0.7f);
  EXPECT_EQ(sm->loopStayAS->clip, sm->loopStay);
  for (AudioSource* s : {sm->fx.Get(), sm->cannonAS.Get(), sm->swingAS.Get()}) EXPECT_EQ(s->volume, 0.5f);

  sm->StartPlayLoopStay();
  // A smooth rise from silence over 0.05 s: no dip, no jump at the end.
  float previous = 0;
  // Three frames of 1/60 s make up the 0.05 s rise, so a linear climb to 0.2 gains at most 0.2 /
  // 3, about 0.067, a frame. The last two frames check that the volume then holds.
  for (int frame = 0; frame < 5; ++frame) {
    Frames(1);
    EXPECT_GE(sm->loopStayAS->volume, previous);
    EXPECT_LE(sm->loopStayAS->volume - previous, 0.2f / 3 + 1e-4f) << frame;
    previous = sm->loopStayAS->volume;
  }
  EXPECT_TRUE(sm->loopStayAS->isPlaying());
  EXPECT_FLOAT_EQ(sm->loopStayAS->volume, 0.2f);  // 0.5 × 1 × 0.4

  // The general-volume slider while the hum plays: the hum follows, capped at 0.4 × LV.
  sm->SetGeneralVolume(0.3f);
  // The slider does not apply the 0.4 factor of the fade-in: 0.3 × 1 lies below the cap and is
  // used as it is, where the factor would give 0.12.
  EXPECT_FLOAT_EQ(sm->loopStayAS->volume, 0.3f);
  sm->SetGeneralVolume(0.9f);
  EXPECT_FLOAT_EQ(sm->loopStayAS->volume, 0.4f);
  EXPECT_FLOAT_EQ(sm->fx->volume, 0.9f);
}

TEST_F(SoundManTest, HumFadesOutThenStopsTwoFrameEndsLater) {
  SoundMan* sm = Make();
  sm->StartPlayLoopStay();
  Frames(5);
  sm->StopPlayLoopStay();
  int frames = 0;
  // The limit of 10 ends the loop if the volume never reaches zero; the count of 3 then fails
  // instead of the test hanging.
  while (sm->loopStayAS->volume > 0 && frames < 10) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 3);  // 0.05 s of real time
  EXPECT_TRUE(sm->loopStayAS->isPlaying());  // silent, and stopped only after the next frame end
  Frames(1);
  EXPECT_FALSE(sm->loopStayAS->isPlaying());
}

TEST_F(SoundManTest, ReenteringDuringTheFadeOutKeepsTheHum) {
  SoundMan* sm = Make();
  sm->StartPlayLoopStay();
  Frames(5);
  sm->StopPlayLoopStay();
  Frames(2);
  sm->StartPlayLoopStay();  // back in a loop within the fade
  // Ten frames outlast both the three-frame fade and the stop that follows it, so a stop still
  // pending from the first exit would show here.
  Frames(10);
  EXPECT_TRUE(sm->loopStayAS->isPlaying());
  EXPECT_FLOAT_EQ(sm->loopStayAS->volume, 0.2f);
}

TEST_F(SoundManTest, HumFadesIgnoreThePause) {
  SoundMan* sm = Make();
  // Game time stands still, so the hum can reach 0.2 only if its fade runs on real time. The swing
  // ramp, by contrast, waits.
  engine.SetTimeScale(0);
  sm->StartPlayLoopStay();
  Frames(5);
  EXPECT_FLOAT_EQ(sm->loopStayAS->volume, 0.2f);
}

TEST_F(SoundManTest, SavedMuteSilencesEverything) {
  // Must be stored before Make, since the manager takes up the saved choice while it is being
  // built.
  store.SetInt("isMuteUserPrefs", 1);
  SoundMan* sm = Make();
  EXPECT_TRUE(sm->IsMute());
  EXPECT_EQ(sm->muteMultiplier, 0.0f);
  for (AudioSource* s : {sm->fx.Get(), sm->loopStayAS.Get(), sm->cannonAS.Get(), sm->swingAS.Get()})
    EXPECT_EQ(s->volume, 0.0f);
  sm->StartPlayLoopStay();
  Frames(5);
  EXPECT_FALSE(sm->loopStayAS->isPlaying());
  // A speed of 70 would otherwise give the wind full volume.
  sm->SetWindVolume(70);
  EXPECT_EQ(sm->windAS->volume, 0.0f);

  sm->SetIsMute(false);  // the pause menu's copy of the choice on closing
  EXPECT_EQ(sm->fx->volume, 0.5f);
}

TEST_F(SoundManTest, StoredSettingsAreClampedAndAnnounced) {
  SoundMan* sm = Make();
  struct Case {
    float written, stored;
  };
  for (const Case c : {Case{1.7f, 1}, Case{-0.3f, 0}, Case{0.25f, 0.25f}}) {
    sm->SetGeneralVolume(c.written);
    EXPECT_EQ(store.GetFloat("GeneralVolume", -1), c.stored);
    EXPECT_EQ(sm->fx->volume, c.stored);
    sm->SetLoopVolume(c.written);
    EXPECT_EQ(store.GetFloat("LoopVolume", -1), c.stored);
  }
  // Written past the setter, so this checks that reading clamps as well.
  store.SetFloat("GeneralVolume", 3);  // edited by hand
  EXPECT_EQ(sm->GeneralVolume(), 1);

  std::vector<bool> heard;
  Connection c(sm->OnIsMuteUserPrefsChanged, [&](bool v) { heard.push_back(v); });
  sm->SetIsMuteUserPrefs(true);
  EXPECT_EQ(store.GetInt("isMuteUserPrefs", -1), 1);
  EXPECT_FALSE(sm->IsMute());  // the saved choice alone does not mute
  sm->SetIsMuteUserPrefs(false);
  EXPECT_EQ(store.GetInt("isMuteUserPrefs", -1), 0);
  // Any non-zero value reads as muted. Writing to the store directly announces nothing, so heard
  // keeps just the two setter calls.
  store.SetInt("isMuteUserPrefs", 7);
  EXPECT_TRUE(sm->IsMuteUserPrefs());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(SoundManTest, SwingRampsInTenStepsOfGameTime) {
  SoundMan* sm = Make();
  sm->swingAS->volume = 0.8f;
  // From 0.8 to 0 in ten steps is 0.08 a step, which leaves 0.08 after the ninth.
  sm->SwingSetVolume(0, 1);
  // 0.1 s of game time per step: 6 frames of 1/60 s, the step coming on the sixth.
  for (int step = 1; step <= 9; ++step) {
    Frames(6);
    EXPECT_NEAR(sm->swingAS->volume, 0.8f - 0.08f * static_cast<float>(step), 1e-5) << step;
  }
  engine.SetTimeScale(0);
  Frames(60);
  EXPECT_NEAR(sm->swingAS->volume, 0.08f, 1e-5);  // a paused ramp waits
  engine.SetTimeScale(1);
  Frames(6);
  // Compared exactly because the last step must land on the target; repeated subtraction alone
  // could leave a rounding remainder.
  EXPECT_EQ(sm->swingAS->volume, 0.0f);  // exactly
  EXPECT_EQ(sm->swingVolumeCoroutine, 0u);
}

TEST_F(SoundManTest, SwingRampTargetFollowsVolumeAndReplacesTheRampInProgress) {
  SoundMan* sm = Make();  // GV 0.5
  sm->swingAS->volume = 0;
  // The target is 1 × 0.5, so each step adds 0.05 and twelve frames, two steps, reach 0.1.
  sm->SwingSetVolume(1, 1);
  Frames(12);
  EXPECT_NEAR(sm->swingAS->volume, 0.1f, 1e-5);
  sm->SwingSetVolume(0.4f, 0.5f);  // target 0.2, from 0.1 in steps of 0.01
  // A ramp of 0.5 s steps every 0.05 s, or three frames, so ten steps take 30 frames and one is
  // spare. Had the first ramp kept running, it would have pushed the volume away from 0.2.
  Frames(31);
  EXPECT_EQ(sm->swingAS->volume, 0.2f);
  sm->SwingSetPitch(1.3f);
  EXPECT_EQ(sm->swingAS->pitch, 1.3f);
}

TEST_F(SoundManTest, RapidTicksNeverOverlap) {
  SoundMan* sm = Make();
  Frames(30);  // 0.5 s since start
  // The remainder alternates 0 and 1, so the ten rounds span five frames, about 0.083 s. That is
  // shorter than the 0.1 s counting clip, but leaves room for a second 0.05 s roleta tick after
  // three frames.
  for (int i = 0; i < 10; ++i) {
    sm->PlayCountingScore();
    sm->PlayRoletaPassNumber();
    Frames(i % 2);  // some within the same frame, all within 0.1 s
  }
  Frames(1);
  EXPECT_EQ(Starts("countingScore"), 1);
  EXPECT_EQ(Starts("roleta"), 2);  // a 0.05-s clip: a second tick fits
  // Seven frames after the loop, more than 0.1 s has passed since the first counting tick, so a
  // new one may start.
  Frames(6);
  sm->PlayCountingScore();
  Frames(1);
  EXPECT_EQ(Starts("countingScore"), 2);
}

TEST_F(SoundManTest, OneShotsAndCannonShots) {
  SoundMan* sm = Make();
  sm->PlayEnterLoop();
  sm->PlayPlayerJump();
  sm->PlayLose();  // no clip assigned: nothing
  // All 30 shots fall in one frame and each must get its own voice. With an even pick, a given
  // clip would be missing with a chance of (2/3)^30, about five in a million.
  for (int i = 0; i < 30; ++i) sm->PlayCannonFire();
  Frames(1);
  EXPECT_EQ(Starts("enterLoop"), 1);
  EXPECT_EQ(Starts("playerJump"), 1);
  const int shots = Starts("fire1") + Starts("fire2") + Starts("fire3");
  EXPECT_EQ(shots, 30);
  for (const char* name : {"fire1", "fire2", "fire3"}) EXPECT_GT(Starts(name), 0) << name;
  // An empty list must leave the count at 30.
  sm->cannonFire.clear();
  sm->PlayCannonFire();
  Frames(1);
  EXPECT_EQ(Starts("fire1") + Starts("fire2") + Starts("fire3"), 30);
}

TEST_F(SoundManTest, CannonAndSwingSources) {
  SoundMan* sm = Make();
  sm->StartPlayCannonStay();
  // Make leaves this source without a clip, so the start call has to assign it.
  EXPECT_EQ(sm->cannonAS->clip, sm->cannonStay);
  EXPECT_TRUE(sm->cannonAS->isPlaying());
  sm->StopPlayCannonStay();
  EXPECT_FALSE(sm->cannonAS->isPlaying());

  sm->PlaySwing();
  EXPECT_TRUE(sm->swingAS->loop);
  EXPECT_TRUE(sm->swingAS->isPlaying());
  sm->StopSwing();
  Frames(1);
  EXPECT_TRUE(sm->swingAS->isPlaying());  // stopped only at the second frame end
  Frames(1);
  EXPECT_FALSE(sm->swingAS->isPlaying());
}

TEST_F(SoundManTest, WindFollowsTheBallSpeed) {
  SoundMan* sm = Make();
  struct Case {
    float speed, volume, pitch;
  };
  // Volume is speed / 70 held to 0..1, independent of the general volume of 0.5. Pitch is 0.5 +
  // speed / 50 held to 0.5..1.5: a speed of 35 gives 0.5 and 1.2, while 140 and -10 hit the
  // limits.
  const std::vector<Case> cases = {
      {0, 0, 0.5f}, {25, 25.0f / 70, 1.0f}, {35, 0.5f, 1.2f}, {50, 50.0f / 70, 1.5f}, {140, 1, 1.5f}, {-10, 0, 0.5f},
  };
  for (const Case& c : cases) {
    sm->SetWindVolume(c.speed);
    sm->SetWindPitch(c.speed);
    EXPECT_FLOAT_EQ(sm->windAS->volume, c.volume) << c.speed;
    EXPECT_FLOAT_EQ(sm->windAS->pitch, c.pitch) << c.speed;
  }
  sm->windAS->clip = sm->wind;  // as the template sets it
  sm->PlayWind();
  EXPECT_EQ(sm->windAS->volume, 0);
  EXPECT_TRUE(sm->windAS->isPlaying());
  sm->StopWind();
  EXPECT_FALSE(sm->windAS->isPlaying());
}

TEST_F(SoundManTest, TheLoseToneOutlivesTheReloadWhileTheHumStops) {
  // The lose tone starts as the level reloads; the reload destroys the manager with its scene.
  SoundMan* sm = Make();
  sm->StartPlayLoopStay();
  sm->PlayLose();
  Frames(3);
  ASSERT_EQ(Starts("lose"), 1);
  ASSERT_EQ(Starts("loopStay"), 1);
  // Each clip was started exactly once, so the name picks out a single voice whose id can then be
  // sought among the stops.
  VoiceId lose = kNoVoice, hum = kNoVoice;
  for (const auto& s : started) {
    if (s.clip == "lose") lose = s.id;
    if (s.clip == "loopStay") hum = s.id;
  }
  engine.Destroy(&sm->gameObject());
  Frames(1);
  EXPECT_EQ(std::count(stopped.begin(), stopped.end(), lose), 0) << "the lose tone was cut";
  EXPECT_EQ(std::count(stopped.begin(), stopped.end(), hum), 1) << "the hum goes with its scene";
}

TEST_F(SoundManTest, DestroyingStopsEveryTween) {
  SoundMan* sm = Make();
  GameObject* other = engine.CreateObject("Other");
  // This tween belongs to another object and would run for 5 s, so a count of zero one frame later
  // shows that destroying the manager ends tweens it did not start.
  engine.tweens().Scale(other, {2, 2}, 5);
  sm->StartPlayLoopStay();
  engine.Destroy(&sm->gameObject());
  Frames(1);
  EXPECT_EQ(engine.tweens().RunningCount(), 0u);
  EXPECT_EQ(SoundMan::InstanceOrNull(), nullptr);
}

}  // namespace
}  // namespace gyre
