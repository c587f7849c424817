/*
 * Keeps progress, settings and statistics in one key-value store. Getters read the store on each
 * call, so apart from the background links there is no second copy to keep in step. Some setters
 * do more than write: they raise change events, restart the level timer, clear the speedrun
 * counters or update the best time, so go through them rather than writing a key directly. The
 * background links are the exception, built in memory on the first lookup and kept from then on.
 */
#include "game/fake_db.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "game/extended_prefs.h"
#include "game/level_catalogue.h"
#include "levelgen/infinity_mode_progression.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store.h"
#include "timing/level_timer_manager.h"

namespace gyre {

namespace {

// The exact text of a key is what finds a saved value again. Changing one makes existing saves
// read as the default.
constexpr const char* kLinguagem = "0x2g545gg9";
constexpr const char* kZenModeOn = "24t5t42tvgtgevgr";
constexpr const char* kCurrLevel = "CurrLevel";
constexpr const char* kLastLevelWinned = "h5b6e9jubh";
constexpr const char* kLastLevelWinnedTime = "h5b6e9jubhT";
constexpr const char* kHowManyWinLevels = "jfjfjfirj48j884";
constexpr const char* kHowManyDeaths = "0x8341hvn34v4dddd";
constexpr const char* kLastMainMenuLevelPosition = "oivrewuh9er";
constexpr const char* kLevelTransitionActive = "x4314r4fg43r4grggg";
constexpr const char* kLevelTransitionTo = "x13d21341c4rgg";
constexpr const char* kMorangosPicked = "4g5v45vgg52g525";
constexpr const char* kSpeedrunActive = "f33wthf33c4fc";
constexpr const char* kSpeedrunStartTime = "g254g45g245";
constexpr const char* kSpeedRunDeaths = "2b5b6yyb6y6by6";
constexpr const char* kSpeedRunJumps = "66h4hhgadfgy6by6";
constexpr const char* kSpeedRunReloads = "1h654by5bsd";
constexpr const char* kSpeedrunLastTime = "341g431gggt14vt3";
constexpr const char* kSpeedrunBestTime = "34qg52v413vgvf43341";

// The codes SetLinguagem accepts. The match is exact, so "eng" is not found and ends up as ENG
// through the fallback.
constexpr std::array<std::string_view, 12> kLanguages = {
    "ENG", "CH", "JP", "KO", "GER", "FR", "ES", "IT", "RU", "PT", "HINDI", "INDO"};

// Length of the window of recent picks. A picture chosen for one level is barred for the next 17
// picks and can return on the 18th.
constexpr int kRecentBackgroundPicks = 17;
constexpr float kBackgroundSide = 256;

KeyValueStore& Store() { return ExtendedPrefs::Store(); }
int GetInt(const char* key) { return Store().GetInt(key, 0); }
void SetInt(const char* key, int value) { Store().SetInt(key, value); }
// The level number sits between two fixed parts, which gives each level a flag of its own.
std::string MorangoKey(int n) { return "t251f3" + std::to_string(n) + "4f43vt52"; }

}  // namespace

std::string FakeDB::Linguagem() { return Store().GetString(kLinguagem, "ENG"); }

// An unknown code is not refused but replaced by ENG. Listeners receive the code that was stored,
// which may differ from the argument.
void FakeDB::SetLinguagem(std::string_view value) {
  std::string code(value);
  if (std::find(kLanguages.begin(), kLanguages.end(), value) == kLanguages.end()) {
    Log::Error("Lingua (" + code + ") não encontrada. Setando ENG como default");
    code = "ENG";
  }
  Store().SetString(kLinguagem, code);
  OnLinguagemChanged.Invoke(code);
}

bool FakeDB::ZenModeOn() { return ExtendedPrefs::GetBool(kZenModeOn, false); }
void FakeDB::SetZenModeOn(bool value) {
  ExtendedPrefs::SetBool(kZenModeOn, value);
  OnZenModeOnChanged.Invoke(value);
}

int FakeDB::CurrLevel() { return GetInt(kCurrLevel); }
void FakeDB::SetCurrLevel(int value) {
  // A different level starts its timer again; none exists yet before the first scene.
  if (value != CurrLevel())
    if (LevelTimerManager* timer = LevelTimerManager::InstanceOrNull()) timer->ResetLevelTimer();
  // Written only after the comparison above. Storing first would make the two numbers equal, and
  // the timer would not restart on a level change.
  SetInt(kCurrLevel, value);
}

int FakeDB::lastLevelWinned() { return GetInt(kLastLevelWinned); }
void FakeDB::SetlastLevelWinned(int value) { SetInt(kLastLevelWinned, value); }
int FakeDB::lastLevelWinnedTime() { return GetInt(kLastLevelWinnedTime); }
void FakeDB::SetlastLevelWinnedTime(int value) { SetInt(kLastLevelWinnedTime, value); }

int FakeDB::HOW_MANY_WIN_LEVELS() { return GetInt(kHowManyWinLevels); }
void FakeDB::SetHOW_MANY_WIN_LEVELS(int value) { SetInt(kHowManyWinLevels, value); }
void FakeDB::IncrementLevelWins(int howMany) { SetHOW_MANY_WIN_LEVELS(HOW_MANY_WIN_LEVELS() + howMany); }
int FakeDB::HOW_MANY_DEATHS() { return GetInt(kHowManyDeaths); }
void FakeDB::SetHOW_MANY_DEATHS(int value) { SetInt(kHowManyDeaths, value); }
void FakeDB::IncrementDeaths() { SetHOW_MANY_DEATHS(HOW_MANY_DEATHS() + 1); }

// The last time is overwritten on each win, the best time only by a strictly shorter one: with a
// best of 9000, a win in 9500 changes the last time alone.
void FakeDB::MarkLevelAsWinned(int levelNumber, std::int64_t timeToWin) {
  const LevelData& level = LEVEL::GetLevelData(levelNumber);
  level.SetWinned(true);
  level.SetLastTime(timeToWin);
  if (timeToWin < level.BestTime()) level.SetBestTime(timeToWin);
  if (level.isChallengeLevel) InfinityModeProgression::UnlockChallengeMechanic(level);
}

// Only a stored 1 counts as won; a level with no entry reads 0.
bool FakeDB::IsLevelWinned(int levelNumber) {
  return Store().GetInt("w_level_" + std::to_string(levelNumber), 0) == 1;
}

int FakeDB::lastMainMenuLevelPosition() { return GetInt(kLastMainMenuLevelPosition); }
void FakeDB::SetlastMainMenuLevelPosition(int value) { SetInt(kLastMainMenuLevelPosition, value); }

bool FakeDB::LevelTransitionActive() { return ExtendedPrefs::GetBool(kLevelTransitionActive, false); }
void FakeDB::SetLevelTransitionActive(bool value) { ExtendedPrefs::SetBool(kLevelTransitionActive, value); }
// Reads 0, not -1, while nothing has been stored, so LevelTransitionActive is what tells whether
// there is a target.
int FakeDB::LevelTransitionTo() { return GetInt(kLevelTransitionTo); }
void FakeDB::SetLevelTransitionTo(int value) { SetInt(kLevelTransitionTo, value); }

void FakeDB::MakeLevelTransitionTo(int levelNumber) {
  SetLevelTransitionActive(true);
  // Any negative number is stored as -1, the value ResetLevelTransition also writes; -5 becomes
  // -1.
  SetLevelTransitionTo(levelNumber < 0 ? -1 : levelNumber);
}

void FakeDB::ResetLevelTransition() {
  SetLevelTransitionActive(false);
  SetLevelTransitionTo(-1);
}

int FakeDB::MorangosPicked() { return GetInt(kMorangosPicked); }
void FakeDB::SetMorangosPicked(int value) { SetInt(kMorangosPicked, value); }

void FakeDB::PickMorangoInLevel(int levelNumber) {
  // A level counts once. Without this check, picking again on a replay would raise the total a
  // second time.
  if (GetPickedStateMorangoInLevel(levelNumber)) return;
  SetMorangosPicked(MorangosPicked() + 1);
  ExtendedPrefs::SetBool(MorangoKey(levelNumber), true);
}

bool FakeDB::GetPickedStateMorangoInLevel(int levelNumber) {
  return ExtendedPrefs::GetBool(MorangoKey(levelNumber), false);
}

bool FakeDB::SpeedrunActive() { return ExtendedPrefs::GetBool(kSpeedrunActive, false); }
// Switching off clears the three run counters. Switching on leaves them alone, and neither touches
// the start, last or best time.
void FakeDB::SetSpeedrunActive(bool value) {
  ExtendedPrefs::SetBool(kSpeedrunActive, value);
  if (value) return;
  SetSpeedRunDeaths(0);
  SetSpeedRunJumps(0);
  SetSpeedRunReloads(0);
}

std::int64_t FakeDB::SpeedrunStartTime() { return ExtendedPrefs::GetLong(kSpeedrunStartTime, 0); }
void FakeDB::SetSpeedrunStartTime(std::int64_t value) { ExtendedPrefs::SetLong(kSpeedrunStartTime, value); }
int FakeDB::SpeedRunDeaths() { return GetInt(kSpeedRunDeaths); }
void FakeDB::SetSpeedRunDeaths(int value) { SetInt(kSpeedRunDeaths, value); }
int FakeDB::SpeedRunJumps() { return GetInt(kSpeedRunJumps); }
void FakeDB::SetSpeedRunJumps(int value) { SetInt(kSpeedRunJumps, value); }
int FakeDB::SpeedRunReloads() { return GetInt(kSpeedRunReloads); }
void FakeDB::SetSpeedRunReloads(int value) {
  Log::Info("set reloads " + std::to_string(value));
  SetInt(kSpeedRunReloads, value);
}

std::int64_t FakeDB::SpeedrunLastTime() { return ExtendedPrefs::GetLong(kSpeedrunLastTime, 0); }
void FakeDB::SetSpeedrunLastTime(std::int64_t value) {
  // The first finished run is compared with INT64_MAX, the default of SpeedrunBestTime, and so
  // becomes the best. An equal time leaves the best as it is.
  if (value < SpeedrunBestTime()) SetSpeedrunBestTime(value);
  ExtendedPrefs::SetLong(kSpeedrunLastTime, value);
}

// INT64_MAX stands for no recorded run, so code that displays the best time has to treat it apart.
std::int64_t FakeDB::SpeedrunBestTime() { return ExtendedPrefs::GetLong(kSpeedrunBestTime, INT64_MAX); }
void FakeDB::SetSpeedrunBestTime(std::int64_t value) {
  Log::Info("Set SpeedrunBestTime = " + std::to_string(value));
  ExtendedPrefs::SetLong(kSpeedrunBestTime, value);
}

// Base of the four entries a chunk owns. For "Cave" they are ChunkStats_Cave, which holds the
// name, and the same key followed by _success, _fail and _regCount.
std::string FakeDB::ChunkStats::GetDBPathChunkName(std::string_view name) {
  return "ChunkStats_" + std::string(name);
}
std::string FakeDB::ChunkStats::GetDBPathSucess(std::string_view name) {
  return GetDBPathChunkName(name) + "_success";
}
std::string FakeDB::ChunkStats::GetDBPathFail(std::string_view name) {
  return GetDBPathChunkName(name) + "_fail";
}
std::string FakeDB::ChunkStats::GetDBPathRegCount(std::string_view name) {
  return GetDBPathChunkName(name) + "_regCount";
}

ChunkStatsData FakeDB::ChunkStats::GetChunkStatsDataByChunkName(std::string_view chunkName) {
  std::string name(chunkName);
  constexpr std::string_view kClone = "(Clone)";
  // Instances and their template share one record: "Cave(Clone)" is looked up as "Cave". Each pass
  // shortens the name, so the loop ends even when the suffix occurs several times.
  for (size_t at; (at = name.find(kClone)) != std::string::npos;) name.erase(at, kClone.size());
  // The name entry doubles as the mark that a record was saved. Without it the counters are not
  // read and the fresh record is returned.
  const std::string stored = Store().GetString(GetDBPathChunkName(name), "");
  ChunkStatsData record(name);
  if (!stored.empty()) {
    record.chunkName = stored;
    record.success = Store().GetInt(GetDBPathSucess(name), 0);
    record.fail = Store().GetInt(GetDBPathFail(name), 0);
    record.regCount = Store().GetInt(GetDBPathRegCount(name), 0);
  }
  return record;
}

// The keys come from chunkName as it stands, with no suffix removed here. Pass a record obtained
// from GetChunkStatsDataByChunkName, so that reading and saving use the same keys.
void FakeDB::ChunkStats::Save(const ChunkStatsData& record) {
  const std::string& name = record.chunkName;
  Store().SetString(GetDBPathChunkName(name), name);
  Store().SetInt(GetDBPathSucess(name), record.success);
  Store().SetInt(GetDBPathFail(name), record.fail);
  Store().SetInt(GetDBPathRegCount(name), record.regCount);
}

void FakeDB::BuildLevelNameBackgroundIndexLinks(const std::vector<Vec2>& pictureSizes) {
  // Candidates start at 1, so the -1 entries exclude nothing; they only keep the window at its
  // full length from the first pick.
  std::deque<int> recent(kRecentBackgroundPicks, -1);
  // Under the default rounding mode 255.5 and 256.5 both become 256 and pass, while 257 does not.
  const auto usable = std::count_if(pictureSizes.begin(), pictureSizes.end(), [](Vec2 s) {
    // Rounded to the nearest integer, halves to even.
    return std::nearbyint(s.x) == kBackgroundSide && std::nearbyint(s.y) == kBackgroundSide;
  });
  const int count = static_cast<int>(usable);
  lastBackgroundIndex = count - 1;
  std::map<std::string, int, std::less<>> links;
  for (int n = 0; n < LEVEL::LastLevelNumber(); ++n) {
    const LevelData& level = LEVEL::GetLevelData(n);
    if (level.buildName == "procLevel" || level.buildName == "InfinityMode") continue;
    // With 20 pictures the first level chooses among 20, and from the 18th pick on 3 remain. With
    // 17, the first 17 picks use them all; a skipped level does not move the window, so the later
    // levels go without as well.
    std::vector<int> candidates;
    for (int i = 1; i <= count; ++i)
      if (std::find(recent.begin(), recent.end(), i) == recent.end()) candidates.push_back(i);
    // With fewer pictures than the recent-pick window no candidate may be left: the level then
    // keeps no link and gets the random fallback of GetLevelBackgroundLink.
    if (candidates.empty()) continue;
    const int pick = candidates[static_cast<size_t>(SharedRandom::Range(0, static_cast<int>(candidates.size())))];
    recent.pop_front();
    recent.push_back(pick);
    // Levels that share a build name share one entry, and the later pick replaces the earlier.
    links.insert_or_assign(level.buildName, pick);
  }
  LevelNameLinkToBackgroundIndex = std::move(links);
  // Set even when no level got a link, so the build runs once.
  LevelNameLinkToBackgroundIndexInitiated = true;
}

// Only the call that triggers the build uses pictureSizes; later calls ignore it.
int FakeDB::GetLevelBackgroundLink(std::string_view levelName, const std::vector<Vec2>& pictureSizes) {
  if (!LevelNameLinkToBackgroundIndexInitiated) BuildLevelNameBackgroundIndexLinks(pictureSizes);
  auto it = LevelNameLinkToBackgroundIndex.find(levelName);
  if (it != LevelNameLinkToBackgroundIndex.end()) return it->second;
  // The fallback is not stored, so the same level can get another picture on the next call.
  return SharedRandom::Range(0, lastBackgroundIndex);
}

}  // namespace gyre
