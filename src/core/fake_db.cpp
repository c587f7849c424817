/*
 * Gives the game's saved progress, settings and statistics typed accessors over the key-value
 * store, and assigns background pictures to levels. Persistent values go through the store, as
 * plain ints or strings or through ExtendedPrefs, while the background links live in the engine's
 * LevelSession and are rebuilt rather than saved. Some setters do more than write: language and
 * zen mode raise events, and switching a speedrun off clears its counters. Increments read, add
 * and write back without any locking, so they rely on one caller at a time.
 */
#include "core/fake_db.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/extended_prefs.h"
#include "core/game_events.h"
#include "core/infinity_mode_progression.h"
#include "core/level_catalogue.h"
#include "core/level_session.h"
#include "core/store_keys.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store.h"

namespace gyre {

namespace {

using namespace StoreKeys;

// The codes SetLinguagem accepts; the comparison is exact, so "eng" is refused.
constexpr std::array<std::string_view, 12> kLanguages = {
    "ENG", "CH", "JP", "KO", "GER", "FR", "ES", "IT", "RU", "PT", "HINDI", "INDO"};

// How many of the latest picks are barred from being picked again.
constexpr int kRecentBackgroundPicks = 17;
// Side in pixels a picture must have, both ways, to be counted as a background.
constexpr float kBackgroundSide = 256;

// An absent key reads 0, so the counters built on this need no set-up.
int GetInt(Engine& engine, std::string_view key) { return engine.store().GetInt(key, 0); }
void SetInt(Engine& engine, std::string_view key, int value) { engine.store().SetInt(key, value); }

}  // namespace

std::string FakeDB::Linguagem(Engine& engine) { return engine.store().GetString(kLinguagem, "ENG"); }

void FakeDB::SetLinguagem(Engine& engine, std::string_view value) {
  std::string code(value);
  // An unknown code is logged and replaced by ENG, so the store never receives a code from here
  // that is outside the list.
  if (std::find(kLanguages.begin(), kLanguages.end(), value) == kLanguages.end()) {
    Log::Error("Lingua (" + code + ") não encontrada. Setando ENG como default");
    code = "ENG";
  }
  engine.store().SetString(kLinguagem, code);
  // Listeners get the code that was stored, which may differ from the one asked for.
  OnLinguagemChanged.Invoke(code);
}

bool FakeDB::ZenModeOn(Engine& engine) { return ExtendedPrefs::GetBool(engine.store(), kZenModeOn, false); }
bool FakeDB::ReduceFlashes(Engine& engine) { return ExtendedPrefs::GetBool(engine.store(), kReduceFlashes, false); }
void FakeDB::SetReduceFlashes(Engine& engine, bool value) { ExtendedPrefs::SetBool(engine.store(), kReduceFlashes, value); }
// Wipes the store and writes the wipe out at once, then empties the cached catalogue in the
// session. The events come last and read back from the empty store, so listeners receive "ENG" and
// false.
void FakeDB::DeleteAllSavedData(Engine& engine) {
  engine.store().DeleteAll();
  engine.store().Save();
  LevelSession::Of(engine).catalogueCache = {};
  OnLinguagemChanged.Invoke(Linguagem(engine));
  OnZenModeOnChanged.Invoke(ZenModeOn(engine));
}

void FakeDB::SetZenModeOn(Engine& engine, bool value) {
  ExtendedPrefs::SetBool(engine.store(), kZenModeOn, value);
  OnZenModeOnChanged.Invoke(value);
}

// AppFirstStartExecutor reads this at launch to choose the level to resume; with nothing saved it
// is 0.
int FakeDB::CurrLevel(Engine& engine) { return GetInt(engine, kCurrLevel); }
void FakeDB::SetCurrLevel(Engine& engine, int value) {
  SetInt(engine, kCurrLevel, value);
}

int FakeDB::lastLevelWinned(Engine& engine) { return GetInt(engine, kLastLevelWinned); }
void FakeDB::SetlastLevelWinned(Engine& engine, int value) { SetInt(engine, kLastLevelWinned, value); }
int FakeDB::lastLevelWinnedTime(Engine& engine) { return GetInt(engine, kLastLevelWinnedTime); }
void FakeDB::SetlastLevelWinnedTime(Engine& engine, int value) { SetInt(engine, kLastLevelWinnedTime, value); }

int FakeDB::HOW_MANY_WIN_LEVELS(Engine& engine) { return GetInt(engine, kHowManyWinLevels); }
void FakeDB::SetHOW_MANY_WIN_LEVELS(Engine& engine, int value) { SetInt(engine, kHowManyWinLevels, value); }
void FakeDB::IncrementLevelWins(Engine& engine, int howMany) { SetHOW_MANY_WIN_LEVELS(engine, HOW_MANY_WIN_LEVELS(engine) + howMany); }
int FakeDB::HOW_MANY_DEATHS(Engine& engine) { return GetInt(engine, kHowManyDeaths); }
void FakeDB::SetHOW_MANY_DEATHS(Engine& engine, int value) { SetInt(engine, kHowManyDeaths, value); }
void FakeDB::IncrementDeaths(Engine& engine) { SetHOW_MANY_DEATHS(engine, HOW_MANY_DEATHS(engine) + 1); }

// Records a win: the won flag first, then for a challenge level the mechanic unlock and the event,
// and the times last. Listeners of ChallengeLevelWon therefore run before this win's times are
// stored.
void FakeDB::MarkLevelAsWinned(Engine& engine, int levelNumber, std::int64_t timeToWin) {
  const LevelData& level = LEVEL::GetLevelData(levelNumber);
  level.SetWinned(engine, true);
  if (level.isChallengeLevel) {
    InfinityModeProgression::UnlockChallengeMechanic(engine, level);
    GameEvents::Of(engine).ChallengeLevelWon.Invoke(level);
  }
  level.SetLastTime(engine, timeToWin);
  // The last time is replaced on each win, the best only by a strictly shorter one: with a best of
  // 500, a win in 450 stores 450 and a win in 500 changes nothing.
  if (timeToWin < level.BestTime(engine)) level.SetBestTime(engine, timeToWin);
}

bool FakeDB::IsLevelWinned(Engine& engine, int levelNumber) {
  return engine.store().GetInt(LevelWinned(levelNumber), 0) == 1;
}

int FakeDB::lastMainMenuLevelPosition(Engine& engine) { return GetInt(engine, kLastMainMenuLevelPosition); }
void FakeDB::SetlastMainMenuLevelPosition(Engine& engine, int value) { SetInt(engine, kLastMainMenuLevelPosition, value); }

bool FakeDB::LevelTransitionActive(Engine& engine) { return ExtendedPrefs::GetBool(engine.store(), kLevelTransitionActive, false); }
void FakeDB::SetLevelTransitionActive(Engine& engine, bool value) { ExtendedPrefs::SetBool(engine.store(), kLevelTransitionActive, value); }
int FakeDB::LevelTransitionTo(Engine& engine) { return GetInt(engine, kLevelTransitionTo); }
void FakeDB::SetLevelTransitionTo(Engine& engine, int value) { SetInt(engine, kLevelTransitionTo, value); }

// Any negative level becomes -1, the same value ResetLevelTransition writes for no target.
void FakeDB::MakeLevelTransitionTo(Engine& engine, int levelNumber) {
  SetLevelTransitionActive(engine, true);
  SetLevelTransitionTo(engine, levelNumber < 0 ? -1 : levelNumber);
}

// StartMethod calls this at launch, so a transition left pending by the previous session is
// dropped.
void FakeDB::ResetLevelTransition(Engine& engine) {
  SetLevelTransitionActive(engine, false);
  SetLevelTransitionTo(engine, -1);
}

int FakeDB::MorangosPicked(Engine& engine) { return GetInt(engine, kMorangosPicked); }
void FakeDB::SetMorangosPicked(Engine& engine, int value) { SetInt(engine, kMorangosPicked, value); }

void FakeDB::PickMorangoInLevel(Engine& engine, int levelNumber) {
  // The flag of the level guards the total: picking again in the same level returns here, so each
  // level adds at most one.
  if (GetPickedStateMorangoInLevel(engine, levelNumber)) return;
  SetMorangosPicked(engine, MorangosPicked(engine) + 1);
  ExtendedPrefs::SetBool(engine.store(), MorangoPicked(levelNumber), true);
}

bool FakeDB::GetPickedStateMorangoInLevel(Engine& engine, int levelNumber) {
  return ExtendedPrefs::GetBool(engine.store(), MorangoPicked(levelNumber), false);
}

bool FakeDB::SpeedrunActive(Engine& engine) { return ExtendedPrefs::GetBool(engine.store(), kSpeedrunActive, false); }
void FakeDB::SetSpeedrunActive(Engine& engine, bool value) {
  ExtendedPrefs::SetBool(engine.store(), kSpeedrunActive, value);
  // Switching on leaves the deaths, jumps and reloads as they are; switching off zeroes them. The
  // start, last and best times are untouched either way.
  if (value) return;
  SetSpeedRunDeaths(engine, 0);
  SetSpeedRunJumps(engine, 0);
  SetSpeedRunReloads(engine, 0);
}

std::int64_t FakeDB::SpeedrunStartTime(Engine& engine) { return ExtendedPrefs::GetLong(engine.store(), kSpeedrunStartTime, 0); }
void FakeDB::SetSpeedrunStartTime(Engine& engine, std::int64_t value) { ExtendedPrefs::SetLong(engine.store(), kSpeedrunStartTime, value); }
int FakeDB::SpeedRunDeaths(Engine& engine) { return GetInt(engine, kSpeedRunDeaths); }
void FakeDB::SetSpeedRunDeaths(Engine& engine, int value) { SetInt(engine, kSpeedRunDeaths, value); }
int FakeDB::SpeedRunJumps(Engine& engine) { return GetInt(engine, kSpeedRunJumps); }
void FakeDB::SetSpeedRunJumps(Engine& engine, int value) { SetInt(engine, kSpeedRunJumps, value); }
int FakeDB::SpeedRunReloads(Engine& engine) { return GetInt(engine, kSpeedRunReloads); }
void FakeDB::SetSpeedRunReloads(Engine& engine, int value) {
  Log::Info("set reloads " + std::to_string(value));
  SetInt(engine, kSpeedRunReloads, value);
}

std::int64_t FakeDB::SpeedrunLastTime(Engine& engine) { return ExtendedPrefs::GetLong(engine.store(), kSpeedrunLastTime, 0); }
void FakeDB::SetSpeedrunLastTime(Engine& engine, std::int64_t value) {
  // The best time is the completing save's to set (SpeedrunTimer): a save part-way through a run
  // is not a run's time.
  ExtendedPrefs::SetLong(engine.store(), kSpeedrunLastTime, value);
}

// With no best stored this reads as the largest 64-bit value, so any ordinary first time is
// shorter.
std::int64_t FakeDB::SpeedrunBestTime(Engine& engine) { return ExtendedPrefs::GetLong(engine.store(), kSpeedrunBestTime, INT64_MAX); }
void FakeDB::SetSpeedrunBestTime(Engine& engine, std::int64_t value) {
  Log::Info("Set SpeedrunBestTime = " + std::to_string(value));
  ExtendedPrefs::SetLong(engine.store(), kSpeedrunBestTime, value);
}

std::string FakeDB::ChunkStats::GetDBPathChunkName(std::string_view name) {
  return ChunkStatsName(name);
}
std::string FakeDB::ChunkStats::GetDBPathSucess(std::string_view name) {
  return ChunkStatsSuccess(name);
}
std::string FakeDB::ChunkStats::GetDBPathFail(std::string_view name) {
  return ChunkStatsFail(name);
}
std::string FakeDB::ChunkStats::GetDBPathRegCount(std::string_view name) {
  return ChunkStatsRegCount(name);
}

// Looks a chunk up by its name without the "(Clone)" marks, so copies of one chunk share one
// record. Nothing is written here; a caller that changes the record must save it.
ChunkStatsData FakeDB::ChunkStats::GetChunkStatsDataByChunkName(Engine& engine, std::string_view chunkName) {
  std::string name(chunkName);
  constexpr std::string_view kClone = "(Clone)";
  // Repeats until no mark is left: "Spikes(Clone)(Clone)" becomes "Spikes".
  for (size_t at; (at = name.find(kClone)) != std::string::npos;) name.erase(at, kClone.size());
  const std::string stored = engine.store().GetString(GetDBPathChunkName(name), "");
  ChunkStatsData record(name);
  // The stored name doubles as the sign that a record exists. Without it the counts are not read
  // and the zeroed record is returned.
  if (!stored.empty()) {
    record.chunkName = stored;
    record.success = engine.store().GetInt(GetDBPathSucess(name), 0);
    record.fail = engine.store().GetInt(GetDBPathFail(name), 0);
    record.regCount = engine.store().GetInt(GetDBPathRegCount(name), 0);
  }
  return record;
}

void FakeDB::ChunkStats::Save(Engine& engine, const ChunkStatsData& record) {
  // The name is used as it stands, with no "(Clone)" removed, so a record saved under a marked
  // name would not be found by the lookup above.
  const std::string& name = record.chunkName;
  engine.store().SetString(GetDBPathChunkName(name), name);
  engine.store().SetInt(GetDBPathSucess(name), record.success);
  engine.store().SetInt(GetDBPathFail(name), record.fail);
  engine.store().SetInt(GetDBPathRegCount(name), record.regCount);
}

// Walks the levels in order and draws for each a random picture, numbered from 1, that none of the
// last 17 picks used. The result replaces the session's links as a whole. The draws come from
// SharedRandom, so changing their number or order also changes what later users of that generator
// get.
void FakeDB::BuildLevelNameBackgroundIndexLinks(Engine& engine, const std::vector<Vec2>& pictureSizes) {
  // Only the number of matching pictures is kept, not which ones matched, so the picks below are
  // numbers from 1 to that count.
  const auto usable = std::count_if(pictureSizes.begin(), pictureSizes.end(), [](Vec2 s) {
    // Rounded to the nearest integer, halves to even.
    return std::nearbyint(s.x) == kBackgroundSide && std::nearbyint(s.y) == kBackgroundSide;
  });
  const int count = static_cast<int>(usable);
  LevelSession& session = LevelSession::Of(engine);
  session.lastBackgroundIndex = count - 1;
  // The last picks, a ring from its oldest (-1: no pick yet), and how often each picture stands
  // in it: a picture is a candidate while it stands there no time. Built at every level start.
  std::array<int, kRecentBackgroundPicks> recent;
  // Picture numbers start at 1, so -1 cannot be mistaken for a pick.
  recent.fill(-1);
  size_t oldest = 0;
  // One slot more than there are pictures lets the picture number index directly; slot 0 stays
  // unused. It also keeps the vector valid when no picture fits.
  std::vector<int> timesRecent(static_cast<size_t>(std::max(count, 0)) + 1, 0);
  std::vector<int> candidates;
  candidates.reserve(timesRecent.size());
  std::map<std::string, int, std::less<>> links;
  for (int n = 0; n < LEVEL::LastLevelNumber(); ++n) {
    const LevelData& level = LEVEL::GetLevelData(n);
    // These two builds get no link and cost no random draw, so GetLevelBackgroundLink falls back
    // to a random number for them.
    if (level.buildName == "procLevel" || level.buildName == "InfinityMode") continue;
    candidates.clear();
    for (int i = 1; i <= count; ++i)
      if (timesRecent[static_cast<size_t>(i)] == 0) candidates.push_back(i);
    // With fewer pictures than the recent-pick window no candidate may be left: the level then
    // keeps no link and gets the random fallback of GetLevelBackgroundLink.
    if (candidates.empty()) continue;
    // The upper bound is exclusive: three candidates give an index from 0 to 2.
    const int pick = candidates[static_cast<size_t>(SharedRandom::Range(0, static_cast<int>(candidates.size())))];
    // The oldest pick must be released before its slot is overwritten, or its picture would stay
    // barred for good. With 20 pictures and a full ring, 17 are barred and 3 remain to choose
    // from.
    if (const int leaving = recent[oldest]; leaving > 0) --timesRecent[static_cast<size_t>(leaving)];
    recent[oldest] = pick;
    ++timesRecent[static_cast<size_t>(pick)];
    // Moves on to the next oldest slot and wraps from 16 to 0.
    oldest = (oldest + 1) % recent.size();
    // When several levels share a build name, the pick of the last one stands.
    links.insert_or_assign(level.buildName, pick);
  }
  session.levelNameLinkToBackgroundIndex = std::move(links);
  // Set once the links are in place, so that GetLevelBackgroundLink does not build them again.
  session.levelNameLinkToBackgroundIndexInitiated = true;
}

int FakeDB::GetLevelBackgroundLink(Engine& engine, std::string_view levelName, const std::vector<Vec2>& pictureSizes) {
  LevelSession& session = LevelSession::Of(engine);
  // Builds the links on first use only. The sizes passed in later calls are ignored as long as the
  // flag stays set.
  if (!session.levelNameLinkToBackgroundIndexInitiated) BuildLevelNameBackgroundIndexLinks(engine, pictureSizes);
  auto it = session.levelNameLinkToBackgroundIndex.find(levelName);
  if (it != session.levelNameLinkToBackgroundIndex.end()) return it->second;
  return SharedRandom::Range(0, session.lastBackgroundIndex);
}

// This and the two accessors below return references into the session, so a write through them
// changes what GetLevelBackgroundLink sees. Clearing the flag makes its next call rebuild the
// links.
std::map<std::string, int, std::less<>>& FakeDB::LevelNameLinkToBackgroundIndex(Engine& engine) {
  return LevelSession::Of(engine).levelNameLinkToBackgroundIndex;
}
bool& FakeDB::LevelNameLinkToBackgroundIndexInitiated(Engine& engine) {
  return LevelSession::Of(engine).levelNameLinkToBackgroundIndexInitiated;
}
int& FakeDB::lastBackgroundIndex(Engine& engine) { return LevelSession::Of(engine).lastBackgroundIndex; }

}  // namespace gyre
