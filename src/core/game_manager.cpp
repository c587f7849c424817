
/*
 * Runs a scene's level from its first frame to the scene change: it creates missing services,
 * saves which level is being played, records wins and failures, and starts the next load. Awake
 * prepares, Start announces the level and checks its lock, and later calls to win, fail or load
 * drive the rest. Progress goes through the engine's key-value store, partly by way of FakeDB,
 * while features take part by listening to GameEvents. Each load ends in LoadSceneCoroutine, which
 * hands over to the level catalogue. Several steps read a stored value before a later one
 * overwrites it, so their order matters.
 */
#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/infinity_manager.h"
#include "core/infinity_mode_progression.h"
#include "core/infinity_mode_score.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "core/level_session.h"
#include "core/play_signals.h"
#include "core/store_keys.h"
#include "core/time_util.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include "platform/log.h"
#include "platform/render/screen_capture.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "platform/ui/rect_transform.h"

namespace gyre {
namespace {

using StoreKeys::kCurrentLevelAttempts;
using StoreKeys::kRemainingToSendChunkAnalytics;
constexpr const char* kMainMenuScene = "mainMenu";
constexpr const char* kInfinityModeScene = "InfinityMode";
constexpr float kRevealDuration = 0.3f;
constexpr float kShowDelay = 0.25f;
// The send countdown restarts from this value, so after a send the fifth ended attempt brings it
// back to 0.
constexpr int kChunkStatsEvery = 5;

// A missing key counts as 0, so the first call stores the delta itself, for example -1 for a
// countdown.
void AddToStoredInt(KeyValueStore& store, std::string_view key, int delta) {
  store.SetInt(key, store.GetInt(key, 0) + delta);
}

// The level transition cover grows over and shrinks off the screen through its size; the tween
// holds a handle so a destroyed cover ends it quietly.
TweenBuilder<Vec2> TweenCoverSize(TweenManager& tweens, RectTransform& cover, Vec2 to, float duration) {
  Ref<RectTransform> ref = &cover;
  // Both lambdas hold the handle by value and outlive this call; a destroyed cover reads as size
  // zero and ignores writes.
  return tweens.Custom<Vec2>(
      &cover.gameObject(), [ref] { return ref ? ref->sizeDelta : Vec2{}; },
      [ref](Vec2 v) {
        if (ref) ref->SetSizeDelta(v);
      },
      to, duration);
}

void InstantiateUnlessEmpty(Engine& engine, const TemplateRef& pf) {
  if (!pf.empty()) engine.Instantiate(pf.path);
}

}  // namespace

void GameManager::Awake() {
  SetInstance(this);
  Engine& e = engine();
  GameServices& present = GameServices::Of(e);

  // Each template is instantiated only when its object is not there yet, so a scene that already
  // has one does not get a second.
  if (!present.levelTimerManager) InstantiateUnlessEmpty(e, levelTimerManagerPf);
  if (!e.Find("LevelBackground")) InstantiateUnlessEmpty(e, levelBackgroundPf);
  if (!present.levelTimerDisplay) InstantiateUnlessEmpty(e, levelTimerDisplayPf);
  if (!present.uiMan) InstantiateUnlessEmpty(e, UImanPf);

  e.SetTargetFrameRate(60);
  e.SetVSyncCount(1);

  // A cover assigned beforehand wins over the lookup by name. With neither, the handle stays empty
  // and both cover effects return without drawing.
  if (!nextLevelTransition)
    if (GameObject* cover = e.Find("NextLevelTransition"))
      nextLevelTransition = cover->GetComponent<RectTransform>();

  if (!isInfinityMode) InfinityModeScore::FinishScoreCounting(e);

  // Passes the catalogue's unlock event on to this manager's own listeners.
  Listen(LEVEL::OnLevelUnlocked(e), [this](int level) { OnLevelUnlocked.Invoke(level); });

  // Gives 50 fixed steps per game second.
  e.SetFixedDeltaTime(0.02f);
}

// Start point of the time_to_win sent to analytics; the stored level time comes from the level
// timer instead.
void GameManager::OnEnable() { timeAtOnEnable = static_cast<float>(engine().time().time); }

void GameManager::Start() {
  GameEvents& events = GameEvents::Of(engine());
  // The level timer restarts on this.
  events.LevelStarted.Invoke(GetCurrentLevelNumber());
  (void)InfinityModeProgression::levelBarProgress(engine());
  // Must run before SaveCurrentLevel below, which makes the saved level equal to the current one
  // and would make each start look like a reload.
  HideLevelTransitionEffect();

  if (isProcLevel) {
    const int n = engine().store().GetInt(StoreKeys::kProcLevelToLoad, -1);
    const LevelData& record = GetLevelData(n);
    if (record.seed == -1) {
      Log::Warning("procLevel e sem SEED??... Carregando ultimo level unlocked.");
      // Even with delay 0 the load waits for a later frame, so the rest of Start still runs for
      // this scene.
      LoadNewLevel(GetLastUnlockedAndAvailableLevel(), 0);
    } else if (events.GenerateLevel.ListenerCount() == 0) {
      LogMissingInstance("ProcLevelManager");
    } else {
      events.GenerateLevel.Invoke(record.levelNumber, record.seed);
    }
  }

  // A scene outside the catalogue (the closing scene) reads as level -1, "no level": saving it
  // would resume the next launch in level 0's record, it is no level's start and has no lock.
  const bool isLevel = GetCurrentLevelNumber() >= 0;
  if (isLevel) SaveCurrentLevel();
  // The main menu is exempt from the lock check, which could otherwise send the player off to a
  // level.
  if (isLevel && engine().activeSceneName() != kMainMenuScene) CheckIfLevelIsUnlockedAndAvailable();
  if (isLevel) SendLevelStartEvent();
  // Raised last, so listeners find the current level already saved.
  OnGameManagerInstantiated.Invoke();
}

void GameManager::OnDestroy() {
  // Clears the shared instance only while it is still this object; a manager that has registered
  // since then keeps its place.
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

void GameManager::SetPauseGame(bool value) {
  pauseGame = value;
  // Scale 0 stops scaled game time, but pending scene loads and the growing cover run on real time
  // and carry on.
  engine().SetTimeScale(value ? 0.0f : 1.0f);
  OnPauseChanged.Invoke(value);
}

// --- First frame -------------------------------------------------------------------------

void GameManager::HideLevelTransitionEffect() {
  const int current = GetCurrentLevelNumber();
  KeyValueStore& store = engine().store();
  if (GetLevelData(current).buildName != kInfinityModeScene) {
    // FakeDB still holds the previous scene's level: equal means a reload, which shows no reveal.
    if (current == FakeDB::CurrLevel(engine())) return;
  } else {
    // Endless attempts are told apart by seed: a retry of the same seed shows no reveal, a new
    // seed shows it once. Both keys default to 0, so without a stored seed there is no reveal
    // either.
    const int seed = store.GetInt(StoreKeys::kLastSeed, 0);
    if (store.GetInt(StoreKeys::kRevealedSeed, 0) == seed) return;
    store.SetInt(StoreKeys::kRevealedSeed, seed);
  }
  RectTransform* cover = nextLevelTransition.Get();
  if (!cover) return;
  // Starts at full size, so the new scene is covered before the tween shrinks it to nothing.
  cover->SetSizeDelta({kCoverSize, kCoverSize});
  TweenCoverSize(engine().tweens(), *cover, Vec2{0, 0}, kRevealDuration).SetEase(Ease::EaseOutQuad);
}

void GameManager::SaveCurrentLevel() {
  const int current = GetCurrentLevelNumber();
  // A reload stops here, so CurrentLevelChanged is not raised and listeners do not take it for a
  // new level.
  if (current == FakeDB::CurrLevel(engine())) return;
  FakeDB::SetCurrLevel(engine(), current);
  // A different level: the level timer starts again.
  GameEvents::Of(engine()).CurrentLevelChanged.Invoke(current);
}

void GameManager::CheckIfLevelIsUnlockedAndAvailable() {
  KeyValueStore& store = engine().store();
  const std::string level0 = StoreKeys::LevelUnlocked(0);
  // Level 0 is stored as unlocked before any lock is tested, so a fresh store has an open level.
  if (store.GetInt(level0, 0) == 0) store.SetInt(level0, 1);
  const int n = GetCurrentLevelNumber();
  if (GetLevelData(n).buildName == kInfinityModeScene) return;
  if (IsUnlocked(n) && LevelData::IsAvailable(engine(), n)) return;
  Log::Warning("Level " + std::to_string(n) + " está LOCKED!");
  LoadNewLevel(GetLastUnlockedAndAvailableLevel(), 0);
}

void GameManager::SendLevelStartEvent() {
  const int n = GetCurrentLevelNumber();
  const std::string key = StoreKeys::AlreadyPlayLevel(n);
  KeyValueStore& store = engine().store();
  // The stored flag limits the event to the first start of each level; replays and reloads send
  // nothing until the flag is deleted.
  if (store.GetInt(key, 0) != 0) return;
  store.SetInt(key, 1);
  const LevelData& record = GetLevelData(n);
  SendGameplayEvent(engine(), "level_start", {{"number", record.levelNumber}, {"name", record.buildName}});
}

// --- Win ---------------------------------------------------------------------------------

void GameManager::WinCurrentLevel() {
  Engine& e = engine();
  KeyValueStore& store = e.store();
  const int n = GetCurrentLevelNumber();
  FakeDB::IncrementLevelWins(e, 1);
  FakeDB::SetlastLevelWinned(e, n);
  FakeDB::SetlastLevelWinnedTime(e, TimeUtil::NowTimestamp(e));
  const LevelData& record = GetLevelData(n);
  const float timeToWin = static_cast<float>(e.time().time) - timeAtOnEnable;

  GameManager* instance = Instance();
  if (instance && instance->isInfinityMode) {
    // The seed just won is saved and reported before GenerateNewSeed is called, so both uses refer
    // to the finished run.
    InfinityManager::SetlastSeedWin(e, InfinityManager::lastSeed(e));
    SendGameplayEvent(e, "endless_complete", {{"seed", InfinityManager::lastSeed(e)}, {"time_to_win", timeToWin}});
    InfinityManager::GenerateNewSeed(e);
  }

  // The listeners take their part: the level timer saves a speedrun ending here, gives the
  // precise time and starts again; the ball takes the score.
  LevelWin win{.levelNumber = n, .score = CalcScore()};
  GameEvents::Of(e).LevelWon.Invoke(win);
  // Has to follow CalcScore above: once the level is marked won, a first win would be scored as a
  // repeat. It also needs the ticks that LevelWon's listeners fill in.
  FakeDB::MarkLevelAsWinned(e, n, win.timeTicks);

  // Counts down on wins in each mode, though only an endless manager goes on to test the
  // countdown.
  AddToStoredInt(store, kRemainingToSendChunkAnalytics, -1);
  ProcessChunkStatistics(true);

  // Read before the reset below. Two reloads followed by a win report 2, so the winning try itself
  // is not counted.
  const int attempts = store.GetInt(kCurrentLevelAttempts, 0);
  SendGameplayEvent(e, "level_win", {{"number", record.levelNumber},
                                     {"name", record.buildName},
                                     {"time_to_win", timeToWin},
                                     {"attempts", attempts},
                                     {"level_score", win.levelScore}});
  store.SetInt(kCurrentLevelAttempts, 0);
  // Ticks of 100 ns become seconds, 125,000,000 giving 12.5; dividing as double keeps precision
  // until the final narrowing to float.
  PlaySignals::Of(e).OnLevelWon.Invoke(
      {win.levelScore, win.totalScore, static_cast<float>(static_cast<double>(win.timeTicks) / 10'000'000.0)});
  OnLevelWin.Invoke();
}

// The time fraction falls from 1 at 0 s to 0.1 at 81 s and stays there, so the base runs from 500
// down to 50. At 45 s on level 3 the base is 250, times 4 gives 1000, and a repeat win earns 800.
// Level -1 multiplies by 0 and scores nothing.
int GameManager::LevelScore(float levelTimerSeconds, int levelNumber, bool alreadyWon) {
  const float fraction = std::clamp(1.0f - levelTimerSeconds / 90.0f, 0.1f, 1.0f);
  const int base = static_cast<int>(std::floor(fraction * 500.0f));
  int score = base * (levelNumber + 1);
  if (alreadyWon) score = static_cast<int>(std::floor(static_cast<float>(score) * 0.8f));
  return score;
}

// Depends on two stored values that a win changes, the timer and the won mark, so WinCurrentLevel
// calls it before raising LevelWon. A missing timer value reads as 0 s and earns the full base.
int GameManager::CalcScore() {
  const int n = GetCurrentLevelNumber();
  // The level timer's whole seconds, as it stores them.
  const float t = engine().store().GetFloat(StoreKeys::kLevelTimer, 0.0f);
  return LevelScore(t, n, FakeDB::IsLevelWinned(engine(), n));
}

void GameManager::UnlockLevelsFromLevelNumber(const LevelData& levelData) {
  // Levels that are already open are skipped, so winning again does not repeat their unlock.
  for (int level : levelData.unlocksLevel)
    if (!LEVEL::IsUnlocked(engine(), level)) LEVEL::UnlockLevelNumber(engine(), level);
}

// --- Endless chunk statistics ------------------------------------------------------------

void GameManager::ProcessChunkStatistics(bool win) {
  if (!isInfinityMode) return;
  Log::Info("Processando Estatisticas de Chunks - InfinityMode ON");
  // Recording comes before the send check, so the attempt that exhausts the countdown is part of
  // what is sent.
  GameEvents::Of(engine()).RecordChunkStatistics.Invoke(win);
  CheckIfHasEnoughChunkStatisticsToSendToAnalytics();
}

void GameManager::CheckIfHasEnoughChunkStatisticsToSendToAnalytics() {
  KeyValueStore& store = engine().store();
  // A missing countdown reads as 0, and ordinary levels can push it below 0, hence the test for
  // anything not above 0. The next endless attempt then sends at once and restarts the count.
  if (store.GetInt(kRemainingToSendChunkAnalytics, 0) > 0) return;
  GameEvents::Of(engine()).SendChunkStatistics.Invoke();
  store.SetInt(kRemainingToSendChunkAnalytics, kChunkStatsEvery);
}

// --- Scene changes -----------------------------------------------------------------------

void GameManager::LoadNewLevel(int levelNumber, float delay) {
  GameEvents::Of(engine()).SceneChangeComing.Invoke();
  engine().store().SetInt(kCurrentLevelAttempts, 0);
  // An immediate load skips the cover, which would have no time to grow.
  if (delay > 0) ShowLevelTransitionEffect(0.3f);
  StartLoadRoutine(SceneTarget::Level, levelNumber, delay);
}

// Leaves the attempt counter alone, unlike LoadNewLevel; a win has already set it to 0.
void GameManager::NextLevel(float delay) {
  GameEvents::Of(engine()).SceneChangeComing.Invoke();
  ShowLevelTransitionEffect(0.7f);
  StartLoadRoutine(SceneTarget::Level, GetCurrentLevelNumber() + 1, delay);
}

void GameManager::ReloadCurrentLevel(float delay) {
  KeyValueStore& store = engine().store();
  // Each failure adds one here, and the total lasts across reloads because it lives in the store,
  // until a win or LoadNewLevel clears it.
  AddToStoredInt(store, kCurrentLevelAttempts, 1);
  if (FakeDB::SpeedrunActive(engine())) FakeDB::SetSpeedRunReloads(engine(), FakeDB::SpeedRunReloads(engine()) + 1);
  InfinityModeScore::FinishScoreCounting(engine());
  GameEvents::Of(engine()).LevelFailed.Invoke(GetCurrentLevelNumber());
  AddToStoredInt(store, kRemainingToSendChunkAnalytics, -1);
  // Statistics are recorded now, while the chunks of the failed attempt still exist; the load
  // below replaces the scene.
  if (GameManager* instance = Instance()) instance->ProcessChunkStatistics(false);
  StartLoadRoutine(SceneTarget::Level, GetCurrentLevelNumber(), delay);
}

void GameManager::LoadInfinityMode(float delay) {
  ShowLevelTransitionEffect(0.7f);
  StartLoadRoutine(SceneTarget::InfinityMode, 0, delay);
}

void GameManager::LoadThanksLevel(float delay) {
  Log::Info("LoadThanksLevel");
  StartLoadRoutine(SceneTarget::ThanksLevel, 0, delay);
}

void GameManager::StartLoadRoutine(SceneTarget target, int levelNumber, float delay) {
  StartCoroutine(LoadSceneCoroutine(target, levelNumber, delay));
}

// The arguments are taken by value because the coroutine outlives the call that started it.
Routine GameManager::LoadSceneCoroutine(SceneTarget target, int levelNumber, float delay) {
  // Real time, so a pause does not hold the load; even 0 waits for the next frame.
  co_await WaitForSecondsRealtime(delay);
  // Raised after the wait and just before the load, so listeners still run in the old scene.
  OnAboutToChangeScene.Invoke();
  switch (target) {
    case SceneTarget::Level: LEVEL::LoadLevel(engine(), levelNumber); break;
    case SceneTarget::InfinityMode: LEVEL::LoadInfinityMode(engine()); break;
    case SceneTarget::ThanksLevel: LEVEL::LoadThanksLevel(engine()); break;
  }
}

void GameManager::ShowLevelTransitionEffect(float duration) {
  RectTransform* cover = nextLevelTransition.Get();
  if (!cover) return;
  // The cover is full only after the start delay plus the duration: 0.95 s for NextLevel, 0.55 s
  // for LoadNewLevel. A shorter load delay changes scene before that.
  TweenCoverSize(engine().tweens(), *cover, Vec2{kCoverSize, kCoverSize}, duration)
      .SetDelay(kShowDelay)
      .SetEase(Ease::EaseInOutQuad)
      .SetIgnoreTimeScale(true);
}

void GameManager::TakeScreenshot() {
  // Searches upward from the last used number so that no existing picture is overwritten: starting
  // at 3 with 3 and 4 on disk, it writes 5 and next starts at 6.
  int k = ss_startNumber;
  Log::Info("Screenshot Taken. Salvo na raiz do projeto " + ss_fileName + std::to_string(k) + ".png");
  auto fileName = [this](int number) { return ss_fileName + std::to_string(number) + ".png"; };
  while (std::filesystem::exists(fileName(k))) ++k;
  CaptureScreenshot(engine(), fileName(k));
  ss_startNumber = k + 1;
}

// --- Catalogue forwarders ----------------------------------------------------------------

int GameManager::prevLevelLoaded() const { return LEVEL::PrevLevelLoaded(engine()); }
int GameManager::lastLevelNumber() const { return LEVEL::LastLevelNumber(); }
int GameManager::GetCurrentLevelNumber() const { return LEVEL::GetCurrentLevelNumber(engine()); }
int GameManager::GetLastLockedLevel() const { return LEVEL::GetLastLockedLevel(engine()); }
int GameManager::GetLastUnlockedAndAvailableLevel() const { return LEVEL::GetLastUnlockedAndAvailableLevel(engine()); }
int GameManager::GetLevelMultiplier(int levelNumber) const { return LEVEL::GetLevelMultiplier(levelNumber); }
int GameManager::GetLevelCostToUnlock(int levelNumber) const { return LEVEL::GetLevelCostToUnlock(levelNumber); }
const LevelData& GameManager::GetLevelData(int levelNumber) const { return LEVEL::GetLevelData(levelNumber); }
bool GameManager::IsUnlocked(int levelNumber) const { return LEVEL::IsUnlocked(engine(), levelNumber); }
void GameManager::UnlockAllLevels() { LEVEL::UnlockAllLevels(engine()); }
void GameManager::LockAllLevels() { LEVEL::LockAllLevels(engine()); }

}  // namespace gyre
