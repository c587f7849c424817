#pragma once
// The game's one sound player, reachable through Instance while it lives. It owns five audio
// sources (one-shot effects, loop hum, cannon, swing, wind) and every clip, offers one operation
// per sound event, keeps the saved general volume, loop-hum volume and mute choice, and an
// in-memory mute the pause menu uses while it is open.
//
// Volumes: effects, cannon and swing play at clamp(GV × m, 0, 1); the loop hum at most 0.4 × LV;
// GV is the general volume, LV the loop volume, m the mute multiplier (0 muted, 1 not).
#include <string_view>
#include <vector>

#include "core/game_events.h"
#include "core/sound_settings.h"
#include "core/store_keys.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class AudioSource;

class SoundMan : public Component, public Singleton<SoundMan>, public SoundSettings {
 public:
  static constexpr std::string_view kGeneralVolumeKey = StoreKeys::kGeneralVolume;
  static constexpr std::string_view kLoopVolumeKey = StoreKeys::kLoopVolume;
  static constexpr std::string_view kIsMuteUserPrefsKey = StoreKeys::kIsMuteUserPrefs;
  /// Ceiling of the loop hum relative to the loop volume.
  static constexpr float kLoopHumShare = 0.4f;
  /// Seconds (real time) of the loop hum's fade in and out.
  static constexpr float kLoopHumFadeSeconds = 0.05f;
  /// Number of equal steps of a swing volume ramp.
  static constexpr int kSwingRampSteps = 10;

  /// In-memory mute state (see IsMute).
  bool isMute = false;
  /// The sources: effects (the object's first source), loop hum (its second), cannon, swing
  /// and wind (set in the scene).
  Ref<AudioSource> fx, loopStayAS, cannonAS, swingAS, windAS;
  /// Volume of the loop-hum source as found on creation.
  float loopStayASOriginalVol = 0;

  // --- Clips (assigned in the scene) --------------------------------------------------------
  AudioClipPtr enterLoop, platformCollision, lose, nextLevel, startLevel, tpEnter, playerJump, loopStay,
      changeLevelBtnClick, btnClick1, enterCannon;
  /// Cannon shots; one is drawn uniformly for each shot.
  std::vector<AudioClipPtr> cannonFire;
  AudioClipPtr cannonStay, select0, select1, endPanelOpen, countingScore, notify1, roletaPassNumberSound,
      roletaEnd, btnFlip, knifePass, knifeLine, swing, swingEnter, swingExit, morangoPick, morangoPickend, wind;

  /// Raised with the value whenever the saved mute choice is written.
  Event<bool> OnIsMuteUserPrefsChanged;
  Event<bool>& MuteUserPrefsChanged() override { return OnIsMuteUserPrefsChanged; }
  /// 0 when muted, else 1; multiplies every volume.
  float muteMultiplier = 1;
  /// Unscaled time (s) of the last score-counting tick and of the last roulette tick.
  float lastTimeCountingScorePlays = 0;
  float lastTimeRoletaPassNumberPlays = 0;
  /// The running swing volume ramp, 0 when none.
  RoutineId swingVolumeCoroutine = 0;

  // --- Settings and state -------------------------------------------------------------------
  bool IsMute() const { return isMute; }
  /// Sets the in-memory mute (and the multiplier), then applies the volumes.
  void SetIsMute(bool value);
  /// The saved mute choice ("isMuteUserPrefs", any non-zero int is true; default false).
  bool IsMuteUserPrefs() const override;
  /// Stores 1 for true, 0 for false, then raises OnIsMuteUserPrefsChanged. Does not touch IsMute.
  void SetIsMuteUserPrefs(bool value) override;
  /// Saved master volume in [0, 1] (default 0.5).
  float GeneralVolume() const override;
  /// Stores `v` clamped to [0, 1], then applies the volumes (also the slider's entry point).
  void SetGeneralVolume(float v) override;
  /// Saved loop-hum volume in [0, 1] (default 1).
  float LoopVolume() const override;
  /// Stores `v` clamped to [0, 1], then applies the volumes (also the slider's entry point).
  void SetLoopVolume(float v) override;
  /// Applies the volumes to the sources (the wind is left alone).
  void UpdateGeneralVolume();

  // --- One-shot sounds, on the effects source ---------------------------------------------------
  void PlayEnterLoop();
  void PlayPlatformCollision();
  void PlayLose();
  void PlayNextLevel();
  void PlayStartLevel();
  void PlayTpEnter();
  void PlayPlayerJump();
  void PlayChangeLevelBtnClick();
  void PlayBtnClick1();
  void PlayEnterCannon();
  /// One of `cannonFire`, drawn with the shared random generator.
  void PlayCannonFire();
  void PlaySelect0();
  void PlaySelect1();
  void PlayEndPanelOpen();
  /// Plays only once the previous tick has had its clip length of unscaled time.
  void PlayCountingScore();
  void PlayNotify1();
  /// Plays only once the previous tick has had its clip length of unscaled time.
  void PlayRoletaPassNumber();
  void PlayRoletaEnd();
  void PlayButtonFlip();
  void PlayKnifePass();
  void PlayKnifeLine();
  void PlaySwingEnter();
  void PlaySwingExit();
  void PlayMorangoPick();
  void PlayMorangoPickEnd();

  // --- Continuous sounds ------------------------------------------------------------------------
  /// Fades the loop hum in over 0.05 s of real time (nothing while muted).
  void StartPlayLoopStay();
  /// Fades the loop hum out over 0.05 s of real time, then stops it two frame ends later.
  void StopPlayLoopStay();
  /// Plays the cannon's waiting sound on its source.
  void StartPlayCannonStay();
  void StopPlayCannonStay();
  /// Plays the swing's creak, looping.
  void PlaySwing();
  /// Stops the swing's creak two frame ends later.
  void StopSwing();
  /// Ramps the swing volume to clamp(vol × GV × m, 0, 1) in ten equal steps over `time` seconds
  /// of game time (replacing a ramp in progress); a target below 0.001 ends at exactly 0.
  void SwingSetVolume(float vol, float time);
  /// The swing source's pitch.
  void SwingSetPitch(float pitch);
  /// Wind source at volume 0, then played / stopped.
  void PlayWind();
  void StopWind();
  /// Wind volume = clamp(speed / 70, 0, 1) for a ball speed in units/s.
  void SetWindVolume(float currentSpeed);
  /// Wind pitch = 0.5 + clamp(speed / 50, 0, 1) for a ball speed in units/s.
  void SetWindPitch(float currentSpeed);

  /// Plays a sound the game asked for (GameEvents::Sound).
  void Play(GameSound sound);

  /// A menu over play opened (`resume` false: the hums stop, those playing are remembered) or
  /// closed (true: the mute follows the player's choice, and the remembered hums come back
  /// unless the player muted).
  void OnMenuHums(bool resume);

  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayOnFx(const AudioClipPtr& clip);
  /// Plays `clip` when unscaled time has passed `last` + its length; updates `last`.
  void PlayRateLimited(const AudioClipPtr& clip, float& last);
  /// Fades the hum from its volume to `to` (value units: the hum is clamp(GV × value × m, 0, 0.4)).
  void FadeLoopStay(float to, bool startPlaying, bool stopAfter);
  Routine StopAfterTwoFrameEnds(Ref<AudioSource> source);
  Routine SwingVolumeRoutine(float target, float time);

  bool heldLoopHum_ = false, heldCannonHum_ = false, heldSwingHum_ = false;
  std::uint64_t loopStayTween_ = 0;
  RoutineId loopStayStop_ = 0;
};

}  // namespace gyre
