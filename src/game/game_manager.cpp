/*
 * Carries a level from its first frame to the next scene change. Awake adds the shared objects the
 * scene lacks, Start reveals and records the current level or leaves it when it is locked, and a
 * win stores the result, score and statistics. The scene changes requested here all pass through
 * LoadSceneCoroutine, which waits, announces the change and then loads. What must outlast a scene
 * is kept in FakeDB and the engine's store, so the order of reads and writes matters: until
 * SaveCurrentLevel runs, the stored level number is still the previous scene's.
 */
#include "game/game_manager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "analytics/va.h"
#include "game/fake_db.h"
#include "game/infinity_manager.h"
#include "game/level_catalogue.h"
#include "game/level_data.h"
#include "game/time_util.h"
#include "levelgen/chunk.h"
#include "levelgen/chunk_catalogue.h"
#include "levelgen/infinity_mode_progression.h"
#include "levelgen/infinity_mode_score.h"
#include "levelgen/proc_level_manager.h"
#include "mechanics/player.h"
#include "platform/analytics_service.h"
#include "platform/log.h"
#include "platform/render/screen_capture.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "platform/ui/rect_transform.h"
#include "timing/level_timer_display.h"
#include "timing/level_timer_manager.h"
#include "timing/speedrun_timer.h"
#include "ui/hud/game_menu.h"
#include "ui/hud/ui_man.h"

namespace gyre {
namespace {

// Reloads since the last win or LoadNewLevel. A level won without a reload reports 0 attempts.
constexpr const char* kAttemptsKey = "currentLevelAttempts";
constexpr const char* kProcLevelToLoadKey = "procLevelToLoad";
constexpr const char* kLevel0UnlockedKey = "level0_unlocked";
// Holds the endless seed whose reveal has already been shown; HideLevelTransitionEffect compares
// it with the last seed.
constexpr const char* kRevealedSeedKey = "llaskdaisdjoasi";
constexpr const char* kLastSeedKey = "lastSeed";
constexpr const char* kMainMenuScene = "mainMenu";
constexpr const char* kInfinityModeScene = "InfinityMode";
constexpr float kRevealDuration = 0.3f;
constexpr float kShowDelay = 0.25f;
// The test is "more than", so a chunk is reported from its sixth record on.
constexpr int kChunkStatsMinRecords = 5;
// Wins and reloads to count down before the next report. Those in ordinary levels count too,
// though only an endless one can send it.
constexpr int kChunkStatsEvery = 5;

// Every gameplay event goes to both sinks with the same name and values.
void SendEvent(std::string_view name, const AnalyticsData& data) {
  AnalyticsService::CustomEvent(name, data);
  VA::Add(name, data);
}

// A missing key counts as 0. The result may fall below zero, which the chunk countdown accepts
// because it only tests for more than 0.
void AddToStoredInt(KeyValueStore& store, const char* key, int delta) {
  store.SetInt(key, store.GetInt(key, 0) + delta);
}

void ResetLevelTimer() {
  if (LevelTimerManager* timer = LevelTimerManager::Instance()) timer->ResetLevelTimer();
}

// The level transition cover grows over and shrinks off the screen through its size; the tween
// holds a handle so a destroyed cover ends it quietly.
TweenBuilder<Vec2> TweenCoverSize(TweenManager& tweens, RectTransform& cover, Vec2 to, float duration) {
  Ref<RectTransform> ref = &cover;
  return tweens.Custom<Vec2>(
      &cover.gameObject(), [ref] { return ref ? ref->sizeDelta : Vec2{}; },
      [ref](Vec2 v) {
        if (ref) ref->SetSizeDelta(v);
      },
      to, duration);
}

// A template left unset is allowed: the object is then simply not created.
void InstantiateUnlessEmpty(Engine& engine, const TemplateRef& pf) {
  if (!pf.empty()) engine.Instantiate(pf.path);
}

}  // namespace

void GameManager::Awake() {
  // Registered before the objects below are created, so code they run can already find this
  // manager.
  SetInstance(this);
  Engine& e = engine();

  // Each of the four is created only when none is found, so a scene that brings its own does not
  // end up with two.
  if (!LevelTimerManager::InstanceOrNull()) InstantiateUnlessEmpty(e, levelTimerManagerPf);
  if (!e.Find("LevelBackground")) InstantiateUnlessEmpty(e, levelBackgroundPf);
  if (!e.FindObjectOfType<LevelTimerDisplay>(true)) InstantiateUnlessEmpty(e, levelTimerDisplayPf);
  if (!UIMan::InstanceOrNull()) InstantiateUnlessEmpty(e, UImanPf);

  e.SetTargetFrameRate(60);
  e.SetVSyncCount(1);

  // A cover set in the scene wins over the lookup by name. It may still be null afterwards, and
  // the transition methods then do nothing.
  if (!nextLevelTransition)
    if (GameObject* cover = e.Find("NextLevelTransition"))
      nextLevelTransition = cover->GetComponent<RectTransform>();

  if (!isInfinityMode) InfinityModeScore::FinishScoreCounting();

  // Raises the catalogue's unlock event again as this object's own, so listeners can hook onto the
  // manager.
  Listen(LEVEL::OnLevelUnlocked(), [this](int level) { OnLevelUnlocked.Invoke(level); });

  // Fixed steps of 0.02 s, which makes 50 per second.
  e.SetFixedDeltaTime(0.02f);
}

// Starting point of time_to_win; enabling the object again restarts that measure.
void GameManager::OnEnable() { timeAtOnEnable = static_cast<float>(engine().time().time); }

void GameManager::Start() {
  ResetLevelTimer();
  (void)InfinityModeProgression::levelBarProgress();
  // Has to run before SaveCurrentLevel. Once the current number is saved, it would equal the
  // stored one and an ordinary level would never show its reveal.
  HideLevelTransitionEffect();

  if (isProcLevel) {
    procMan = ProcLevelManager::Instance();
    const int n = engine().store().GetInt(kProcLevelToLoadKey, -1);
    const LevelData& record = GetLevelData(n);
    // A seed of -1 means there is nothing to generate from. LoadNewLevel only starts a routine, so
    // the rest of Start still runs for this scene.
    if (record.seed == -1) {
      Log::Warning("procLevel e sem SEED??... Carregando ultimo level unlocked.");
      LoadNewLevel(GetLastUnlockedAndAvailableLevel(), 0);
    } else if (procMan) {
      procMan->GenerateLevel(record.levelNumber, record.seed);
    }
  }

  SaveCurrentLevel();
  // The main menu is exempt; the check could otherwise send the player away from it.
  if (engine().activeSceneName() != kMainMenuScene) CheckIfLevelIsUnlockedAndAvailable();
  SendLevelStartEvent();
  // Comes last, so listeners find the current level already saved.
  OnGameManagerInstantiated.Invoke();
}

void GameManager::OnDestroy() {
  // Another manager may have taken the slot in its own Awake before this one is destroyed.
  // Clearing without the check would drop that newer one.
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

// Resuming sets the time scale to 1, whatever it was before the pause. Loads already waiting go on
// during a pause, since they count real time.
void GameManager::SetPauseGame(bool value) {
  pauseGame = value;
  engine().SetTimeScale(value ? 0.0f : 1.0f);
  OnPauseChanged.Invoke(value);
}

// --- First frame -------------------------------------------------------------------------

void GameManager::HideLevelTransitionEffect() {
  const int current = GetCurrentLevelNumber();
  KeyValueStore& store = engine().store();
  if (GetLevelData(current).buildName != kInfinityModeScene) {
    // FakeDB still holds the previous scene's level: equal means a reload, which shows no reveal.
    if (current == FakeDB::CurrLevel()) return;
  } else {
    // Here the seed, not the level number, tells a new run from a reload, so the reveal plays once
    // per seed. With neither value stored both read 0 and nothing is shown.
    const int seed = store.GetInt(kLastSeedKey, 0);
    if (store.GetInt(kRevealedSeedKey, 0) == seed) return;
    // Recorded before the cover is checked, so a scene without a cover uses up the reveal of this
    // seed.
    store.SetInt(kRevealedSeedKey, seed);
  }
  RectTransform* cover = nextLevelTransition.Get();
  if (!cover) return;
  // Set to full size at once, so that the tween has something to shrink from.
  cover->SetSizeDelta({kCoverSize, kCoverSize});
  TweenCoverSize(engine().tweens(), *cover, Vec2{0, 0}, kRevealDuration).SetEase(Ease::EaseOutQuad);
}

void GameManager::SaveCurrentLevel() {
  const int current = GetCurrentLevelNumber();
  if (current != FakeDB::CurrLevel()) FakeDB::SetCurrLevel(current);
}

void GameManager::CheckIfLevelIsUnlockedAndAvailable() {
  KeyValueStore& store = engine().store();
  // A new store gets the level 0 flag before any level is tested below.
  if (store.GetInt(kLevel0UnlockedKey, 0) == 0) store.SetInt(kLevel0UnlockedKey, 1);
  const int n = GetCurrentLevelNumber();
  if (GetLevelData(n).buildName == kInfinityModeScene) return;
  // A level must be both unlocked and available to stay; failing either sends the player to the
  // last level that is both.
  if (IsUnlocked(n) && LevelData::IsAvailable(n)) return;
  Log::Warning("Level " + std::to_string(n) + " está LOCKED!");
  LoadNewLevel(GetLastUnlockedAndAvailableLevel(), 0);
}

// Sent once per level for the life of the store: level 3 sets alreadyPlayLevel3, and later visits
// return early.
void GameManager::SendLevelStartEvent() {
  const int n = GetCurrentLevelNumber();
  const std::string key = "alreadyPlayLevel" + std::to_string(n);
  KeyValueStore& store = engine().store();
  if (store.GetInt(key, 0) != 0) return;
  store.SetInt(key, 1);
  const LevelData& record = GetLevelData(n);
  SendEvent("level_start", {{"number", record.levelNumber}, {"name", record.buildName}});
}

// --- Win ---------------------------------------------------------------------------------

void GameManager::WinCurrentLevel() {
  KeyValueStore& store = engine().store();
  const int n = GetCurrentLevelNumber();
  FakeDB::IncrementLevelWins(1);
  FakeDB::SetlastLevelWinned(n);
  FakeDB::SetlastLevelWinnedTime(TimeUtil::NowTimestamp());
  const LevelData& record = GetLevelData(n);
  // Measured from OnEnable and used for analytics only. The time saved with the level comes from
  // the level timer instead.
  const float timeToWin = static_cast<float>(engine().time().time) - timeAtOnEnable;

  GameManager* instance = Instance();
  if (instance && instance->isInfinityMode) {
    // The seed just won must be stored and sent before GenerateNewSeed replaces it.
    InfinityManager::SetlastSeedWin(InfinityManager::lastSeed());
    SendEvent("endless_complete", {{"seed", InfinityManager::lastSeed()}, {"time_to_win", timeToWin}});
    InfinityManager::GenerateNewSeed();
  }

  // The run ends two short of the last level number: if that is 40, winning level 38 saves the
  // time.
  if (FakeDB::SpeedrunActive() && n == lastLevelNumber() - 2) SpeedrunTimer::SaveTime();

  // Must come before the level is marked as won and the timer is reset. It needs the earlier won
  // state for the replay reduction and the running time for the score.
  CalcAndGiveScore();

  LevelTimerManager* timer = LevelTimerManager::Instance();
  FakeDB::MarkLevelAsWinned(n, timer ? timer->TimeAccumulatedPrecision() : 0);
  ResetLevelTimer();

  AddToStoredInt(store, FakeDB::REMAINING_TO_SEND_CHUNK_ANALYTICS, -1);
  ProcessChunkStatistics(true);

  // Read before the counter is cleared below, since the event carries the value.
  const int attempts = store.GetInt(kAttemptsKey, 0);
  Player* player = Player::Instance();
  SendEvent("level_win", {{"number", record.levelNumber},
                          {"name", record.buildName},
                          {"time_to_win", timeToWin},
                          {"attempts", attempts},
                          {"level_score", player ? player->CurrentLevelScore() : 0}});
  store.SetInt(kAttemptsKey, 0);
  // Raised last, so listeners see the score, the times and the statistics already stored.
  OnLevelWin.Invoke();
}

// The score falls with time and grows with the level number. At 45 s on level 3 the fraction is
// 0.5, the base 250 and the score 250 * 4 = 1000, or 800 if the level was won before. From 81 s on
// the fraction stays at 0.1, so the base does not drop below 50.
int GameManager::LevelScore(float levelTimerSeconds, int levelNumber, bool alreadyWon) {
  const float fraction = std::clamp(1.0f - levelTimerSeconds / 90.0f, 0.1f, 1.0f);
  const int base = static_cast<int>(std::floor(fraction * 500.0f));
  int score = base * (levelNumber + 1);
  if (alreadyWon) score = static_cast<int>(std::floor(static_cast<float>(score) * 0.8f));
  return score;
}

void GameManager::CalcAndGiveScore() {
  const int n = GetCurrentLevelNumber();
  LevelTimerManager* timer = LevelTimerManager::Instance();
  const float t = timer ? timer->LevelTimer() : 0.0f;
  const int score = LevelScore(t, n, FakeDB::IsLevelWinned(n));
  Player* player = Player::Instance();
  if (!player) return;
  player->SetCurrentLevelScore(score);
  // Each win adds to the total, replays included; the reduction for those is already in the score.
  Player::SetTotalScore(Player::TotalScore() + player->CurrentLevelScore());
}

// Levels already open are passed over, so UnlockLevelNumber is called only where something
// changes.
void GameManager::UnlockLevelsFromLevelNumber(const LevelData& levelData) {
  for (int level : levelData.unlocksLevel)
    if (!LEVEL::IsUnlocked(level)) LEVEL::UnlockLevelNumber(level);
}

// --- Endless chunk statistics ------------------------------------------------------------

void GameManager::ProcessChunkStatistics(bool win) {
  if (!isInfinityMode) return;
  Log::Info("Processando Estatisticas de Chunks - InfinityMode ON");
  // The last chunk is kept apart because the outcome belongs to it. After visiting A, B and C and
  // failing in C, A and B each gain a success and C gains a fail.
  Chunk* last = Chunk::lastChunkPlayerWasIn.Get();
  for (Chunk* chunk : engine().FindObjectsOfType<Chunk>(true)) {
    if (!chunk->playerWasHere || chunk == last) continue;
    // Read and saved anew for each instance, so two copies of one chunk in a run both count in the
    // shared record.
    ChunkStatsData record = FakeDB::ChunkStats::GetChunkStatsDataByChunkName(chunk->gameObject().name());
    record.success += 1;
    record.regCount += 1;
    FakeDB::ChunkStats::Save(record);
  }
  if (last) {
    ChunkStatsData record = FakeDB::ChunkStats::GetChunkStatsDataByChunkName(last->gameObject().name());
    (win ? record.success : record.fail) += 1;
    record.regCount += 1;
    FakeDB::ChunkStats::Save(record);
  }
  CheckIfHasEnoughChunkStatisticsToSendToAnalytics();
}

void GameManager::CheckIfHasEnoughChunkStatisticsToSendToAnalytics() {
  KeyValueStore& store = engine().store();
  if (store.GetInt(FakeDB::REMAINING_TO_SEND_CHUNK_ANALYTICS, 0) > 0) return;
  for (const ChunkTemplate* chunkTemplate : Chunk::GetAllFreeChunksPrefab(engine())) {
    ChunkStatsData record = FakeDB::ChunkStats::GetChunkStatsDataByChunkName(chunkTemplate->name);
    if (record.regCount <= kChunkStatsMinRecords) continue;
    // Each registration adds one success or one fail, so more than 5 records keep the divisor
    // above zero. 3 fails and 9 successes give 0.25.
    const float failRate =
        static_cast<float>(record.fail) / static_cast<float>(record.fail + record.success);
    SendEvent("chunk_fail_rate", {{"chunk", record.chunkName}, {"fail_rate", failRate}});
    // Only the record count starts again. Successes and fails stay, so the next rate covers the
    // chunk's whole history.
    record.regCount = 0;
    FakeDB::ChunkStats::Save(record);
  }
  // The countdown restarts even when no chunk had enough records to send.
  store.SetInt(FakeDB::REMAINING_TO_SEND_CHUNK_ANALYTICS, kChunkStatsEvery);
}

// --- Scene changes -----------------------------------------------------------------------

void GameManager::LoadNewLevel(int levelNumber, float delay) {
  // Keeps the menu from being opened while the load is pending.
  if (GameMenu* menu = GameMenu::InstanceOrNull()) menu->allowEnterMenu = false;
  engine().store().SetInt(kAttemptsKey, 0);
  // The cover waits 0.25 s and then grows for 0.3 s, so a delay under 0.55 s changes the scene
  // before it is full. Without a delay it is not started.
  if (delay > 0) ShowLevelTransitionEffect(0.3f);
  StartLoadRoutine(SceneTarget::Level, levelNumber, delay);
}

// Here the cover needs 0.25 + 0.7 = 0.95 s to fill the screen. The attempts are left alone, as
// WinCurrentLevel has its own reset.
void GameManager::NextLevel(float delay) {
  if (GameMenu* menu = GameMenu::InstanceOrNull()) menu->allowEnterMenu = false;
  ShowLevelTransitionEffect(0.7f);
  StartLoadRoutine(SceneTarget::Level, GetCurrentLevelNumber() + 1, delay);
}

// A reload counts as a failed try: it raises the attempts and, in endless mode, gives the last
// chunk a fail.
void GameManager::ReloadCurrentLevel(float delay) {
  KeyValueStore& store = engine().store();
  AddToStoredInt(store, kAttemptsKey, 1);
  if (FakeDB::SpeedrunActive()) FakeDB::SetSpeedRunReloads(FakeDB::SpeedRunReloads() + 1);
  InfinityModeScore::FinishScoreCounting();
  AddToStoredInt(store, FakeDB::REMAINING_TO_SEND_CHUNK_ANALYTICS, -1);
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

Routine GameManager::LoadSceneCoroutine(SceneTarget target, int levelNumber, float delay) {
  // Real time, so a pause does not hold the load; even 0 waits for the next frame.
  co_await WaitForSecondsRealtime(delay);
  // Raised after the wait and right before the load, the last moment when listeners can still use
  // the current scene.
  OnAboutToChangeScene.Invoke();
  switch (target) {
    case SceneTarget::Level: LEVEL::LoadLevel(levelNumber); break;
    case SceneTarget::InfinityMode: LEVEL::LoadInfinityMode(); break;
    case SceneTarget::ThanksLevel: LEVEL::LoadThanksLevel(); break;
  }
}

void GameManager::ShowLevelTransitionEffect(float duration) {
  RectTransform* cover = nextLevelTransition.Get();
  if (!cover) return;
  // Ignoring the time scale matches the real-time wait of the load, so the cover also grows while
  // the game is paused.
  TweenCoverSize(engine().tweens(), *cover, Vec2{kCoverSize, kCoverSize}, duration)
      .SetDelay(kShowDelay)
      .SetEase(Ease::EaseInOutQuad)
      .SetIgnoreTimeScale(true);
}

void GameManager::TakeScreenshot() {
  // Begins after the last number used and skips files that exist. Starting at 1 with 1 and 2 on
  // disk, the picture gets 3 and the next search starts at 4.
  int k = ss_startNumber;
  Log::Info("Screenshot Taken. Salvo na raiz do projeto " + ss_fileName + std::to_string(k) + ".png");
  auto fileName = [this](int number) { return ss_fileName + std::to_string(number) + ".png"; };
  while (std::filesystem::exists(fileName(k))) ++k;
  CaptureScreenshot(engine(), fileName(k));
  ss_startNumber = k + 1;
}

// --- Catalogue forwarders ----------------------------------------------------------------

int GameManager::prevLevelLoaded() const { return LEVEL::PrevLevelLoaded(); }
int GameManager::lastLevelNumber() const { return LEVEL::LastLevelNumber(); }
int GameManager::GetCurrentLevelNumber() const { return LEVEL::GetCurrentLevelNumber(); }
int GameManager::GetLastLockedLevel() const { return LEVEL::GetLastLockedLevel(); }
int GameManager::GetLastUnlockedAndAvailableLevel() const { return LEVEL::GetLastUnlockedAndAvailableLevel(); }
int GameManager::GetLevelMultiplier(int levelNumber) const { return LEVEL::GetLevelMultiplier(levelNumber); }
int GameManager::GetLevelCostToUnlock(int levelNumber) const { return LEVEL::GetLevelCostToUnlock(levelNumber); }
const LevelData& GameManager::GetLevelData(int levelNumber) const { return LEVEL::GetLevelData(levelNumber); }
bool GameManager::IsUnlocked(int levelNumber) const { return LEVEL::IsUnlocked(levelNumber); }
void GameManager::UnlockAllLevels() { LEVEL::UnlockAllLevels(); }
void GameManager::LockAllLevels() { LEVEL::LockAllLevels(); }

// Numbers with no matching template are left out, so the pool can be shorter than the level's
// list. An empty result means either that the level has no list or that nothing in it was found.
std::vector<const ChunkTemplate*> GameManager::GetLevelChunkPool(int levelNumber) const {
  std::vector<const ChunkTemplate*> pool;
  const LevelData& record = GetLevelData(levelNumber);
  if (!record.chunkPool) return pool;
  for (int number : *record.chunkPool)
    if (const ChunkTemplate* chunk = Chunk::GetChunkByChunkNumber(engine(), number)) pool.push_back(chunk);
  return pool;
}

}  // namespace gyre
