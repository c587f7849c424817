/*
 * Turns sound requests into playback on five audio sources and keeps their volumes in step with
 * the saved settings and the mute. Awake picks up the sources and subscribes to the game's events;
 * Play then routes a requested sound either to a one-shot on the effects source or to the start or
 * stop of a continuous one. The loop hum is faded by a tween and the swing volume by a coroutine,
 * and their stored ids let a new request replace the running one. Handlers act only while this
 * object is the current instance, so a duplicate stays quiet.
 */
#include "audio/sound_man.h"

#include <algorithm>

#include "core/play_signals.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/tween.h"

namespace gyre {
namespace {
constexpr float kDefaultGeneralVolume = 0.5f;
constexpr float kDefaultLoopVolume = 1.0f;
constexpr float kSilentVolume = 0.001f;
// The pitch tops out before the volume: at speed 50 the pitch is at its highest while the volume
// is 50 / 70, about 0.71.
constexpr float kWindFullVolumeSpeed = 70, kWindFullPitchSpeed = 50;
constexpr float kWindLowPitch = 0.5f, kWindHighPitch = 1.5f;

}  // namespace

// --- Settings --------------------------------------------------------------------------------

void SoundMan::SetIsMute(bool value) {
  isMute = value;
  // Must be set before the update below, which multiplies the volumes by it.
  muteMultiplier = value ? 0.0f : 1.0f;
  UpdateGeneralVolume();
}

bool SoundMan::IsMuteUserPrefs() const { return engine().store().GetInt(kIsMuteUserPrefsKey, 0) != 0; }

void SoundMan::SetIsMuteUserPrefs(bool value) {
  // Written before the event is raised, so a listener that reads the choice back gets the new
  // value.
  engine().store().SetInt(kIsMuteUserPrefsKey, value ? 1 : 0);
  OnIsMuteUserPrefsChanged.Invoke(value);
}

float SoundMan::GeneralVolume() const {
  // Clamped on reading as well as on writing, so a stored value outside the range, such as 3,
  // still reads as 1.
  return Clamp01(engine().store().GetFloat(kGeneralVolumeKey, kDefaultGeneralVolume));
}

void SoundMan::SetGeneralVolume(float v) {
  engine().store().SetFloat(kGeneralVolumeKey, Clamp01(v));
  UpdateGeneralVolume();
}

float SoundMan::LoopVolume() const { return Clamp01(engine().store().GetFloat(kLoopVolumeKey, kDefaultLoopVolume)); }

void SoundMan::SetLoopVolume(float v) {
  engine().store().SetFloat(kLoopVolumeKey, Clamp01(v));
  UpdateGeneralVolume();
}

void SoundMan::UpdateGeneralVolume() {
  const float gv = GeneralVolume() * muteMultiplier;
  const float level = Clamp01(gv);
  for (AudioSource* s : {fx.Get(), cannonAS.Get(), swingAS.Get()})
    if (s) s->volume = level;
  // The loop volume acts as a ceiling here, not as a factor. With a loop volume of 0.5 the cap is
  // 0.2: a general volume of 0.5 gives 0.2, and one of 0.1 gives 0.1.
  if (AudioSource* hum = loopStayAS.Get()) hum->volume = std::clamp(gv, 0.0f, LoopVolume() * kLoopHumShare);
}

// --- One-shots -----------------------------------------------------------------------------------

void SoundMan::PlayOnFx(const AudioClipPtr& clip) {
  AudioSource* source = fx.Get();
  if (source && clip) source->PlayOneShot(clip);
}

void SoundMan::PlayRateLimited(const AudioClipPtr& clip, float& last) {
  const auto now = static_cast<float>(engine().time().unscaledTime);
  const float length = clip ? static_cast<float>(clip->length()) : 0.0f;
  // A 0.1 s clip last played at 5.0 is refused up to 5.1 and plays after that. Without a clip the
  // length counts as 0, so only calls at the same moment are refused.
  if (now <= last + length) return;
  PlayOnFx(clip);
  last = now;
}

void SoundMan::PlayEnterLoop() { PlayOnFx(enterLoop); }
void SoundMan::PlayPlatformCollision() { PlayOnFx(platformCollision); }
void SoundMan::PlayLose() { PlayOnFx(lose); }
void SoundMan::PlayNextLevel() { PlayOnFx(nextLevel); }
void SoundMan::PlayStartLevel() { PlayOnFx(startLevel); }
void SoundMan::PlayTpEnter() { PlayOnFx(tpEnter); }
void SoundMan::PlayPlayerJump() { PlayOnFx(playerJump); }
void SoundMan::PlayChangeLevelBtnClick() { PlayOnFx(changeLevelBtnClick); }
void SoundMan::PlayBtnClick1() { PlayOnFx(btnClick1); }
void SoundMan::PlayEnterCannon() { PlayOnFx(enterCannon); }
void SoundMan::PlaySelect0() { PlayOnFx(select0); }
void SoundMan::PlaySelect1() { PlayOnFx(select1); }
void SoundMan::PlayEndPanelOpen() { PlayOnFx(endPanelOpen); }
void SoundMan::PlayNotify1() { PlayOnFx(notify1); }
void SoundMan::PlayRoletaEnd() { PlayOnFx(roletaEnd); }
void SoundMan::PlayButtonFlip() { PlayOnFx(btnFlip); }
void SoundMan::PlayKnifePass() { PlayOnFx(knifePass); }
void SoundMan::PlayKnifeLine() { PlayOnFx(knifeLine); }
void SoundMan::PlaySwingEnter() { PlayOnFx(swingEnter); }
void SoundMan::PlaySwingExit() { PlayOnFx(swingExit); }
void SoundMan::PlayMorangoPick() { PlayOnFx(morangoPick); }
void SoundMan::PlayMorangoPickEnd() { PlayOnFx(morangoPickend); }

void SoundMan::PlayCannonFire() {
  // An empty list has to leave before the draw, since there would be no element to index.
  if (cannonFire.empty()) return;
  PlayOnFx(cannonFire[static_cast<size_t>(SharedRandom::Range(0, static_cast<int>(cannonFire.size())))]);
}

// Each of the two ticking sounds has its own timestamp, so one does not hold back the other.
void SoundMan::PlayCountingScore() { PlayRateLimited(countingScore, lastTimeCountingScorePlays); }
void SoundMan::PlayRoletaPassNumber() { PlayRateLimited(roletaPassNumberSound, lastTimeRoletaPassNumberPlays); }

// --- Loop hum ------------------------------------------------------------------------------------

void SoundMan::StartPlayLoopStay() {
  if (isMute) return;
  // With a general volume of 0.5 and a loop volume of 1, unmuted, the hum fades to 0.5 × 1 × 1 ×
  // 0.4 = 0.2.
  FadeLoopStay(GeneralVolume() * muteMultiplier * LoopVolume() * kLoopHumShare, true, false);
}

void SoundMan::StopPlayLoopStay() { FadeLoopStay(0, false, true); }

// Serves both directions: starting passes the wanted volume and plays the source when the tween
// begins, stopping passes 0 and schedules the stop for when it completes.
void SoundMan::FadeLoopStay(float to, bool startPlaying, bool stopAfter) {
  AudioSource* hum = loopStayAS.Get();
  if (!hum) return;
  // A new fade replaces the one in progress and a pending stop, so leaving and re-entering a
  // loop within the fade keeps the hum playing.
  TweenManager& tweens = engine().tweens();
  if (loopStayTween_ != 0) tweens.Cancel(loopStayTween_);
  if (loopStayStop_ != 0) StopCoroutine(loopStayStop_);
  loopStayStop_ = 0;
  const float target = to;
  // A silent source fades in from nothing, whatever volume it was left at.
  const float from = startPlaying && !hum->isPlaying() ? 0.0f : hum->volume;
  // The callbacks look the source up again instead of capturing the pointer, because it can be
  // destroyed while the fade runs.
  auto builder = tweens.Value<float>(&gameObject(), from, to, kLoopHumFadeSeconds, [this](float value) {
    AudioSource* source = loopStayAS.Get();
    if (!source) {
      Log::Error("SoundMan: the loop hum source is gone");
      return;
    }
    // The value already carries the general volume: applying it again would dip the fade and
    // jump at its end. A mute during the fade silences it at once.
    source->volume = std::clamp(value * muteMultiplier, 0.0f, kLoopHumShare);
  });
  // Real time keeps the fade going when the game's time scale is 0.
  builder.SetIgnoreTimeScale(true);
  if (startPlaying)
    builder.OnStart([this] {
      if (AudioSource* source = loopStayAS.Get()) source->Play();
    });
  builder.OnComplete([this, target, stopAfter] {
    // Cleared before the source check, so the id of a finished tween is forgotten even when the
    // source is gone.
    loopStayTween_ = 0;
    AudioSource* source = loopStayAS.Get();
    if (!source) return;
    source->volume = target;
    // Stopped only once silent, so the stop does not click.
    if (stopAfter) loopStayStop_ = StartCoroutine(StopAfterTwoFrameEnds(loopStayAS));
  });
  // Kept so that the next fade can cancel this one.
  loopStayTween_ = builder.Id();
}

// Shared by the loop hum and the swing. The reference is taken by value because the coroutine
// outlives the call that started it, and it is resolved only after both waits.
Routine SoundMan::StopAfterTwoFrameEnds(Ref<AudioSource> source) {
  co_await EndOfFrame();
  co_await EndOfFrame();
  if (AudioSource* s = source.Get()) s->Stop();
}

// --- Cannon, swing, wind -------------------------------------------------------------------------

void SoundMan::StartPlayCannonStay() {
  AudioSource* source = cannonAS.Get();
  if (!source) return;
  source->clip = cannonStay;
  source->Play();
}

void SoundMan::StopPlayCannonStay() {
  if (AudioSource* source = cannonAS.Get()) source->Stop();
}

void SoundMan::PlaySwing() {
  AudioSource* source = swingAS.Get();
  if (!source) return;
  source->loop = true;
  source->clip = swing;
  source->Play();
}

void SoundMan::StopSwing() {
  AudioSource* source = swingAS.Get();
  if (!source) return;
  source->loop = true;
  source->clip = swing;
  StartCoroutine(StopAfterTwoFrameEnds(swingAS));
}

void SoundMan::SwingSetVolume(float vol, float time) {
  // Two ramps at once would both add their steps to the same volume, so the old one is stopped
  // first.
  if (swingVolumeCoroutine != 0) StopCoroutine(swingVolumeCoroutine);
  swingVolumeCoroutine = 0;
  // SwingVolumeRoutine uses the source before its first wait without checking it, so a missing
  // source must be turned away here.
  if (!swingAS) return;
  // The target is fixed when the ramp starts: a vol of 0.8 at a general volume of 0.5, unmuted,
  // gives 0.4.
  swingVolumeCoroutine = StartCoroutine(SwingVolumeRoutine(Clamp01(vol * GeneralVolume() * muteMultiplier), time));
}

Routine SoundMan::SwingVolumeRoutine(float target, float time) {
  AudioSource* source = swingAS.Get();
  // Going from 0.1 to 0.4 over 0.5 s adds 0.03 every 0.05 s.
  const float step = (target - source->volume) / kSwingRampSteps;
  for (int i = 0; i < kSwingRampSteps; ++i) {
    co_await WaitForSeconds(time / kSwingRampSteps);
    source = swingAS.Get();
    if (!source) co_return;
    source->volume += step;
  }
  // Assigning the target outright removes the rounding error that ten additions leave behind.
  source->volume = target < kSilentVolume ? 0.0f : target;
  swingVolumeCoroutine = 0;
}

void SoundMan::SwingSetPitch(float pitch) {
  if (AudioSource* source = swingAS.Get()) source->pitch = pitch;
}

void SoundMan::PlayWind() {
  AudioSource* source = windAS.Get();
  if (!source) return;
  // The wind starts silent and is heard once SetWindVolume is called with a speed above 0.
  source->volume = 0;
  source->Play();
}

void SoundMan::StopWind() {
  AudioSource* source = windAS.Get();
  if (!source) return;
  source->volume = 0;
  source->Stop();
}

void SoundMan::SetWindVolume(float currentSpeed) {
  // The mute multiplier applies here too, so a muted game stays silent.
  if (AudioSource* source = windAS.Get()) source->volume = Clamp01(currentSpeed / kWindFullVolumeSpeed) * muteMultiplier;
}

// Speed 0 gives 0.5, speed 25 gives 1.0, and 50 or more gives 1.5. Muting does not change the
// pitch.
void SoundMan::SetWindPitch(float currentSpeed) {
  if (AudioSource* source = windAS.Get())
    source->pitch = kWindLowPitch + (kWindHighPitch - kWindLowPitch) * Clamp01(currentSpeed / kWindFullPitchSpeed);
}

// --- Lifetime ------------------------------------------------------------------------------------

void SoundMan::Awake() {
  SetInstance(this);
  // The order of the audio sources on the object decides their roles: the first becomes the
  // effects source and the second the loop hum. Swapping them in the scene swaps the roles.
  const std::vector<AudioSource*> sources = gameObject().GetComponents<AudioSource>();
  if (!sources.empty()) fx = Ref<AudioSource>(sources[0]);
  if (sources.size() > 1) {
    loopStayAS = Ref<AudioSource>(sources[1]);
    sources[1]->clip = loopStay;
    loopStayASOriginalVol = sources[1]->volume;
  }
  SetIsMute(IsMuteUserPrefs());
  // Writes the clamped value back, so after the first run the store holds the default 0.5
  // explicitly.
  SetGeneralVolume(GeneralVolume());
  GameEvents& events = GameEvents::Of(engine());
  Listen(events.Sound, [this](GameSound sound) { Play(sound); });
  // Pitch and volume do not pass through Play, so these two listeners carry the instance check
  // themselves.
  Listen(events.SwingPitch, [this](float pitch) {
    if (InstanceOrNull() == this) SwingSetPitch(pitch);
  });
  Listen(events.SwingVolume, [this](float volume, float seconds) {
    if (InstanceOrNull() == this) SwingSetVolume(volume, seconds);
  });
  Listen(PlaySignals::Of(engine()).OnMenuHums, [this](bool resume) { OnMenuHums(resume); });
}

void SoundMan::OnMenuHums(bool resume) {
  if (InstanceOrNull() != this) return;
  if (!resume) {
    auto playing = [](const Ref<AudioSource>& s) { return s && s.Get()->isPlaying(); };
    // The playing states must be read before the stops below change them.
    heldLoopHum_ = playing(loopStayAS);
    heldCannonHum_ = playing(cannonAS);
    heldSwingHum_ = playing(swingAS);
    StopPlayLoopStay();
    StopPlayCannonStay();
    StopSwing();
    return;
  }
  // The mute has to be settled before any hum restarts, because StartPlayLoopStay does nothing
  // while isMute is set and scales its target by the multiplier.
  SetIsMute(IsMuteUserPrefs());
  // The held flags stay as they are on this path; the next opening of a menu overwrites them.
  if (IsMuteUserPrefs()) return;
  if (heldSwingHum_) PlaySwing();
  if (heldCannonHum_) StartPlayCannonStay();
  if (heldLoopHum_) StartPlayLoopStay();
  // Cleared so that a second resume without a new opening does not start the hums again.
  heldLoopHum_ = heldCannonHum_ = heldSwingHum_ = false;
}

void SoundMan::Play(GameSound sound) {
  // Only the live manager plays: a copy about to be replaced stays quiet.
  if (InstanceOrNull() != this) return;
  // There is no default case, so a value not listed here plays nothing.
  switch (sound) {
    case GameSound::StartLevel: PlayStartLevel(); break;
    case GameSound::WindStart: PlayWind(); break;
    case GameSound::WindStop: StopWind(); break;
    case GameSound::EnterLoop: PlayEnterLoop(); break;
    case GameSound::LoopStayStart: StartPlayLoopStay(); break;
    case GameSound::LoopStayStop: StopPlayLoopStay(); break;
    case GameSound::PlayerJump: PlayPlayerJump(); break;
    case GameSound::Lose: PlayLose(); break;
    case GameSound::NextLevel: PlayNextLevel(); break;
    case GameSound::BtnClick1: PlayBtnClick1(); break;
    case GameSound::EnterCannon: PlayEnterCannon(); break;
    case GameSound::CannonStayStart: StartPlayCannonStay(); break;
    case GameSound::CannonStayStop: StopPlayCannonStay(); break;
    case GameSound::CannonFire: PlayCannonFire(); break;
    case GameSound::SwingEnter: PlaySwingEnter(); break;
    case GameSound::SwingExit: PlaySwingExit(); break;
    case GameSound::SwingStart: PlaySwing(); break;
    case GameSound::PlatformCollision: PlayPlatformCollision(); break;
    case GameSound::TpEnter: PlayTpEnter(); break;
    case GameSound::MorangoPick: PlayMorangoPick(); break;
    case GameSound::MorangoPickEnd: PlayMorangoPickEnd(); break;
    case GameSound::KnifePass: PlayKnifePass(); break;
    case GameSound::KnifeLine: PlayKnifeLine(); break;
    case GameSound::ChangeLevelBtnClick: PlayChangeLevelBtnClick(); break;
    case GameSound::Select0: PlaySelect0(); break;
    case GameSound::Select1: PlaySelect1(); break;
    case GameSound::Notify1: PlayNotify1(); break;
    case GameSound::EndPanelOpen: PlayEndPanelOpen(); break;
    case GameSound::CountingScore: PlayCountingScore(); break;
    case GameSound::RoletaPassNumber: PlayRoletaPassNumber(); break;
    case GameSound::RoletaEnd: PlayRoletaEnd(); break;
    case GameSound::ButtonFlip: PlayButtonFlip(); break;
  }
}

void SoundMan::OnDestroy() {
  // The hum fade's callbacks capture this object, so they must not run after it is gone.
  engine().tweens().StopAll();
  // A copy that has already been replaced must not clear the instance that took over.
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

}  // namespace gyre
