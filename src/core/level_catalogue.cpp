/*
 * Turns a fixed table of rows into linked level records, answers questions about the player's
 * progress through them, and carries out scene changes. The first call that needs the catalogue
 * builds it: rows become records, position gives each its number, unlock links follow from the
 * numbers, and lookup maps are filled last. The records' numbers and links then stay as built,
 * while unlock and won flags live in the engine's store under keys made from the level number.
 * Scene changes share one preparation step that must run before the new scene is requested.
 */
#include "core/level_catalogue.h"

#include <cmath>
#include <memory>
#include <optional>

#include "core/extended_prefs.h"
#include "core/game_events.h"
#include "core/level_session.h"
#include "core/store_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/tween.h"

namespace gyre {

namespace {

// Every generated level shares this scene, so the scene name alone cannot tell which level is
// running; the number kept under kProcLevelToLoad does.
constexpr const char* kProcLevelScene = "procLevel";
constexpr double kCacheSeconds = 0.5;


// The chunk pools of the generated levels, in stored order (the generator draws by position).
const std::vector<std::vector<int>>& ChunkPools() {
  // The order is that of the numbers sorted as text (1, 10, 11, 2), not by value. Sorting by value
  // would move chunks to other positions and so change what an existing seed produces.
  static const std::vector<std::vector<int>> pools = {
      {0, 1, 2, 3, 5, 50, 6, 7},
      {0, 1, 11, 12, 2, 3, 5, 50, 6, 7},
      {0, 1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 2, 20, 21, 22, 23, 24, 3, 4, 5, 50, 6, 7, 8, 9},
      {0, 1, 10, 13, 14, 15, 16, 17, 18, 19, 2, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 3, 30, 36,
       37, 4, 49, 5, 50, 6, 7, 8, 9},
      {0, 1, 10, 13, 14, 15, 16, 17, 18, 19, 2, 20, 21, 22, 23, 24, 3, 31, 32, 34, 35, 38, 4, 43,
       44, 45, 46, 5, 50, 6, 7, 8, 9},
      {0, 1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 2, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 3,
       30, 36, 37, 4, 49, 5, 50, 6, 7, 8, 9},
      {0, 1, 2, 25, 26, 3, 31, 32, 33, 34, 35, 36, 46, 47, 49, 5, 50, 6, 7},
      {0, 1, 2, 3, 31, 32, 34, 35, 46, 5, 50, 6, 7},
      {0, 1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 2, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 3,
       30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 4, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 5, 50, 51,
       52, 53, 6, 7, 8, 9},
      {0, 1, 11, 12, 2, 3, 5, 50, 52, 6, 7},
      {0, 1, 10, 13, 14, 15, 16, 17, 18, 19, 2, 20, 21, 22, 23, 24, 3, 4, 43, 44, 5, 50, 6, 7, 8, 9},
      {0, 1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 2, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 3,
       30, 36, 37, 4, 43, 44, 49, 5, 50, 52, 6, 7, 8, 9},
      {0, 1, 2, 3, 31, 32, 34, 35, 38, 45, 46, 5, 50, 6, 7},
  };
  return pools;
}

// One row of the table; the number comes from the row's position.
struct Row {
  // The scene name is also the key of the name map, so it must be unique among rows that are not
  // generated levels.
  const char* scene;
  int seed = -1;
  int pool = 0;  // 1-based pool number, 0 for none
  bool challenge = false;
  int diamondPrice = 0;
};

// These helpers fill Row by position, so a change in the order of its fields must be matched here.
Row Scene(const char* s) { return {s}; }
Row Proc(int seed, int pool) { return {kProcLevelScene, seed, pool}; }
Row Challenge(const char* s) { return {s, -1, 0, true}; }
Row Priced(const char* s, int price) { return {s, -1, 0, false, price}; }

// A row's position decides its number: position 0 is the main menu, position 1 is level 0, and
// "InfinityMode" at position 120 is level 119. Inserting or moving a row renumbers those after it,
// and since the store keys contain the number, saved wins and unlocks would then belong to other
// levels. New rows also move LastLevelNumber, which bounds the searches below.
const std::vector<Row>& Table() {
  static const std::vector<Row> rows = {
      Scene("mainMenu"), Scene("intro"), Scene("level0"), Priced("level1", 5),
      Priced("level2", 10), Proc(4, 1), Proc(8, 1), Scene("level7"), Scene("level8"),
      Scene("level3"), Scene("level4"), Scene("level5"), Scene("level9"), Scene("level10"),
      Proc(10, 1), Proc(11, 1), Proc(13, 2), Scene("level11"), Proc(38, 3), Proc(39, 3),
      Scene("level6"), Scene("level12"), Scene("level13"), Scene("escalada1"), Scene("level14"),
      Challenge("challenge0"), Scene("movingLoops0"), Proc(21, 2), Scene("movingLoops1"),
      Scene("movingLoops2"), Scene("movingLoops3"), Scene("movingLoops4"), Proc(40, 3),
      Scene("movingLoops5"), Scene("movingLoops6"), Proc(43, 3), Proc(46, 3), Proc(51, 4),
      Proc(56, 4), Scene("movingLoops7"), Scene("movingLoops9"), Scene("movingLoops10"),
      Scene("movingLoops8"), Challenge("movingLoopsChallenge"), Scene("kikandoPlatformMoveis0"),
      Scene("kikandoPlatformMoveis1"), Scene("kikandoPlatformMoveis2"),
      Scene("kikandoPlatformMoveis3"), Scene("kikandoPlatformMoveis4"),
      Scene("kikandoPlatformMoveis5"), Proc(283, 5), Proc(332, 5), Challenge("challenge2"),
      Scene("cannon0"), Scene("cannon1"), Scene("cannon2"), Scene("cannon3"), Scene("cannon4"),
      Scene("cannon5"), Scene("cannon6"), Proc(62, 6), Scene("kikandoPlatformMoveis8"),
      Scene("kikandoPlatformMoveis9"), Scene("kikandoPlatformMoveis6"),
      Scene("kikandoPlatformMoveis7"), Proc(63, 6), Challenge("cannonChallenge"),
      Scene("balanco0"), Scene("balanco1"), Proc(84, 7), Scene("balanco2"), Scene("balanco3"),
      Proc(70, 8), Proc(300, 5), Scene("balanco4"), Proc(288, 5), Scene("balanco9"),
      Scene("balanco5"), Scene("balanco6"), Proc(242, 9), Scene("balanco7"), Proc(68, 8),
      Scene("balanco8"), Proc(321, 5), Proc(67, 8), Challenge("balancoChallenge"),
      Scene("teleport13"), Scene("teleport0"), Scene("teleport14"), Proc(185, 10),
      Scene("teleport1"), Proc(199, 10), Scene("teleport2"), Proc(203, 11), Scene("teleport3"),
      Proc(217, 12), Scene("teleport4"), Proc(221, 13), Scene("teleport5"), Proc(239, 9),
      Scene("teleport6"), Proc(245, 9), Scene("teleport12"), Proc(247, 9), Scene("teleport11"),
      Proc(250, 9), Scene("teleport10"), Proc(256, 5), Scene("teleport7"), Proc(258, 5),
      Scene("teleport8"), Proc(272, 5), Proc(279, 5), Proc(290, 5), Proc(343, 5),
      Scene("teleport9"), Challenge("teleportChallenge"), Scene("end2"), Scene("end1"),
      Scene("theEndFull"), Priced("InfinityMode", -1),
  };
  return rows;
}

// The records are owned here through unique_ptr, so their addresses stay fixed; the list and the
// maps hold plain pointers into them and must not outlive them.
struct Catalogue {
  std::vector<std::unique_ptr<LevelData>> records;
  std::vector<const LevelData*> levelList;
  std::optional<std::map<int, const LevelData*>> levelByNumber;
  std::optional<std::map<std::string, const LevelData*, std::less<>>> levelByName;
  // levelByNumber's records of the numbers 0 to the last level, by number: a level start asks
  // for every level's record a few times over.
  std::vector<const LevelData*> levelByPlace;

  Catalogue() {
    for (const Row& r : Table()) {
      std::optional<std::vector<int>> pool;
      // Pool numbers start at 1, so pool 1 is index 0. The record receives its own copy, and pool
      // 0 leaves the optional empty.
      if (r.pool > 0) pool = ChunkPools()[static_cast<size_t>(r.pool - 1)];
      // The number 0 and the empty unlock list are placeholders; the passes below fill them once
      // all the records exist.
      records.push_back(std::make_unique<LevelData>(
          0, LevelLockType::FREE, r.scene, std::vector<int>{}, r.diamondPrice, r.seed,
          r.challenge ? 0 : 2, std::move(pool), r.challenge));
    }
    for (const auto& r : records) levelList.push_back(r.get());
    const size_t count = records.size();
    // Numbering must come before the unlock links, because those copy the numbers. Position 0
    // takes 9999 so that "intro" at position 1 can be level 0.
    for (size_t p = 0; p < count; ++p)
      records[p]->levelNumber = p == 0 ? LEVEL::kMainMenuLevel : static_cast<int>(p) - 1;
    // Winning a level unlocks the run of non-FREE records after it and the first FREE one.
    for (size_t p = 1; p + 1 < count; ++p) {
      // For level 0 at position 1, the next record is FREE, so the walk stops at once and the list
      // is {1}. Had that record been SOFT_UNLOCK, its number would go in and the walk would go on
      // to the next one. The main menu and the last record are outside the loop and unlock
      // nothing.
      std::vector<int> unlocks;
      size_t q = p + 1;
      while (q < count && records[q]->lockType != LevelLockType::FREE)
        unlocks.push_back(records[q++]->levelNumber);
      if (q < count) unlocks.push_back(records[q]->levelNumber);
      records[p]->unlocksLevel = std::move(unlocks);
    }
    // The reverse links are derived from the finished forward lists, so this pass has to come
    // last. The break adds each unlocking level once at most.
    for (auto& r : records)
      for (const auto& other : records)
        for (int n : other->unlocksLevel)
          if (n == r->levelNumber) {
            r->unlockedByLevel.push_back(other->levelNumber);
            break;
          }
  }

  // Can run again at any time: the maps are cleared and refilled from the same records, so
  // references already handed out stay valid. On a duplicate the first record in table order is
  // kept and the later one is only logged.
  void SetupMaps() {
    if (!levelByNumber) levelByNumber.emplace();
    if (!levelByName) levelByName.emplace();
    levelByNumber->clear();
    levelByName->clear();
    for (const LevelData* r : levelList) {
      if (levelByNumber->count(r->levelNumber))
        Log::Error("Esta KEY (levelNumber) está REPETIDA! Verifique a levelList e corrija o problema...");
      else
        levelByNumber->emplace(r->levelNumber, r);
      // Generated levels are left out because they all carry the same scene name and would be
      // reported as repeated.
      if (r->buildName == kProcLevelScene) continue;
      if (levelByName->count(r->buildName))
        Log::Error("Nome REPETIDO na lista de levels!!!. LevelData " + r->ToString());
      else
        levelByName->emplace(r->buildName, r);
    }
    // With 121 records there are places 0 to 120, and the numbers 0 to 119 fill all but the last,
    // which stays null. The main menu's 9999 lies outside and is found through levelByNumber.
    levelByPlace.assign(levelList.size(), nullptr);
    for (const auto& [n, r] : *levelByNumber)
      if (n >= 0 && static_cast<size_t>(n) < levelByPlace.size()) levelByPlace[static_cast<size_t>(n)] = r;
  }
};

Catalogue& Cat() {
  // Built on first use and kept for the whole process; records are handed out by reference.
  static Catalogue catalogue;
  // A second static makes the map setup run once, after the catalogue is constructed. SetupMaps
  // must not call Cat() itself, as that would re-enter this initialisation.
  static const bool ready = [] {
    catalogue.SetupMaps();
    Log::Info("LEVEL Init");
    return true;
  }();
  (void)ready;
  return catalogue;
}

// Before every scene change through the catalogue: tweens stop, the level session begins a new
// run (GameEvents::SceneChanging), and the level being left is recorded.
void BeforeSceneChange(Engine& engine, const std::string& scene) {
  // The level being left is worked out from the active scene name, so all of this has to happen
  // before LoadScene.
  engine.tweens().StopAll();
  GameEvents::Of(engine).SceneChanging.Invoke(scene);
  LEVEL::SetPrevLevelLoaded(engine, LEVEL::GetCurrentLevelNumber(engine));
}

void ChangeScene(Engine& engine, const std::string& scene) {
  BeforeSceneChange(engine, scene);
  engine.LoadScene(scene);
}

}  // namespace

const LevelData& LEVEL::GetLevelData(int levelNumber) {
  const Catalogue& cat = Cat();
  // Numbers from 0 to the last level are answered from the vector; the map serves the main menu
  // and shows whether any other number is known.
  if (levelNumber >= 0 && static_cast<size_t>(levelNumber) < cat.levelByPlace.size())
    if (const LevelData* r = cat.levelByPlace[static_cast<size_t>(levelNumber)]) return *r;
  const auto& byNumber = *cat.levelByNumber;
  auto it = byNumber.find(levelNumber);
  if (it != byNumber.end()) return *it->second;
  return *byNumber.at(0);
}

const LevelData& LEVEL::GetCurrentLevelData(Engine& engine) { return GetLevelData(GetCurrentLevelNumber(engine)); }

int LEVEL::GetCurrentLevelNumber(Engine& engine) {
  const std::string& name = engine.activeSceneName();
  // The stored number is meaningful only while the generated scene is active, so it is read after
  // the name matches.
  if (name == kProcLevelScene) return engine.store().GetInt(StoreKeys::kProcLevelToLoad, 0);
  const auto& byName = *Cat().levelByName;
  auto it = byName.find(name);
  if (it != byName.end()) return it->second->levelNumber;
  Log::Error("Erro ao buscar levelNumber da scene " + name + ". Retornando -1");
  return -1;
}

int LEVEL::LastLevelNumber() { return Cat().levelList.back()->levelNumber; }

int LEVEL::PrevLevelLoaded(Engine& engine) { return engine.store().GetInt(StoreKeys::kPrevLevelLoaded, 0); }
void LEVEL::SetPrevLevelLoaded(Engine& engine, int value) { engine.store().SetInt(StoreKeys::kPrevLevelLoaded, value); }

bool LEVEL::IsUnlocked(Engine& engine, int levelNumber) {
  // Level 0 and negative numbers never consult the store, so level 0 stays open even after
  // LockAllLevels writes 0 to its key.
  if (levelNumber <= 0) return true;
  return engine.store().GetInt(StoreKeys::LevelUnlocked(levelNumber), 0) != 0;
}

void LEVEL::UnlockLevelNumber(Engine& engine, int n) {
  if (n > LastLevelNumber()) return;
  Log::Info("Desbloqueando levelNumber: " + std::to_string(n));
  // The flag is written before the event is raised, so a listener that asks IsUnlocked already
  // gets true.
  engine.store().SetInt(StoreKeys::LevelUnlocked(n), 1);
  LevelSession::Of(engine).OnLevelUnlocked.Invoke(n);
}

void LEVEL::UnlockAllLevels(Engine& engine) {
  for (int n = 0; n <= LastLevelNumber(); ++n) engine.store().SetInt(StoreKeys::LevelUnlocked(n), 1);
}

void LEVEL::LockAllLevels(Engine& engine) {
  for (int n = 0; n <= LastLevelNumber(); ++n) engine.store().SetInt(StoreKeys::LevelUnlocked(n), 0);
}

// The scan runs upwards and stops at the first gap: with levels 1 to 5 unlocked and 6 locked it
// gives 6, even if 8 is unlocked.
int LEVEL::GetLastLockedLevel(Engine& engine) {
  LevelSession::CatalogueCache& c = LevelSession::Of(engine).catalogueCache;
  const double now = engine.time().time;
  // The cache's starting time lies far in the past, so the first call computes. An unlock does not
  // reset it, and the old answer can stand until the half second is over.
  if (now < c.lastLockedLevelTime + kCacheSeconds) return c.lastLockedLevel;
  const int last = LastLevelNumber();
  int found = last;
  for (int i = 0; i < last; ++i)
    if (!IsUnlocked(engine, i)) {
      found = i;
      break;
    }
  c.lastLockedLevel = found;
  c.lastLockedLevelTime = now;
  return found;
}

int LEVEL::GetLastUnlockedAndAvailableLevel(Engine& engine) {
  // Both conditions are needed: the unlock flag comes from progress, availability from the lock
  // type or a diamond purchase.
  for (int i = LastLevelNumber(); i >= 0; --i)
    if (IsUnlocked(engine, i) && LevelData::IsAvailable(engine, i)) return i;
  return 0;
}

int LEVEL::GetLastWinnedLevel(Engine& engine) {
  for (int i = LastLevelNumber(); i >= 0; --i)
    if (GetLevelData(i).Winned(engine)) return i;
  return 0;
}

int LEVEL::GetLastWinnedChallengeLevel(Engine& engine) {
  for (int i = LastLevelNumber(); i >= 0; --i) {
    const LevelData& r = GetLevelData(i);
    if (r.Winned(engine) && r.isChallengeLevel) return i;
  }
  return 0;
}

int LEVEL::GetLastNotWinnedChallengeLevel(Engine& engine) {
  LevelSession::CatalogueCache& c = LevelSession::Of(engine).catalogueCache;
  const double now = engine.time().time;
  if (now < c.lastNotWinnedChallengeLevelTime + kCacheSeconds) return c.lastNotWinnedChallengeLevel;
  // Walks upwards past won levels and ordinary levels alike. On a fresh store the result is 24,
  // the number of "challenge0" at position 25.
  for (int key = 0; key < LastLevelNumber(); ++key) {
    const LevelData& r = GetLevelData(key);
    if (r.Winned(engine)) continue;
    if (r.isChallengeLevel) {
      c.lastNotWinnedChallengeLevel = key;
      c.lastNotWinnedChallengeLevelTime = now;
      return key;
    }
  }
  // This result is not cached, so once every challenge is won each call scans the levels again.
  return -1;
}

int LEVEL::GetLevelMultiplier(int levelNumber) { return levelNumber + 1; }

int LEVEL::GetLevelCostToUnlock(int levelNumber) {
  // Level 24 costs 25 × 1000 = 25000. The catalogue's numbers give products that a float holds
  // exactly, so the floor changes nothing for them.
  return static_cast<int>(std::floor(static_cast<float>(levelNumber + 1) * 1000.0f));
}

void LEVEL::LoadLevel(Engine& engine, int levelNumber) {
  const LevelData& r = GetLevelData(levelNumber);
  // Must precede the write of kProcLevelToLoad. Going from generated level 4 to generated level 5,
  // the current number is read back from that key, so writing 5 first would record 5 as the
  // previous level instead of 4.
  BeforeSceneChange(engine, r.buildName);
  if (r.buildName == kProcLevelScene) engine.store().SetInt(StoreKeys::kProcLevelToLoad, levelNumber);
  engine.LoadScene(r.buildName);
}

void LEVEL::LoadInfinityMode(Engine& engine) {
  ChangeScene(engine, "InfinityMode");
}

// Leaves kProcLevelToLoad as it is, so the level that runs is the one last stored there, or 0 if
// none was.
void LEVEL::LoadProcLevel(Engine& engine) {
  ChangeScene(engine, kProcLevelScene);
}

void LEVEL::LoadThanksLevel(Engine& engine) {
  ChangeScene(engine, "theEnd");
}

void LEVEL::SetupLevelDataDicionaries() { Cat().SetupMaps(); }

const std::vector<const LevelData*>& LEVEL::levelList() { return Cat().levelList; }

Event<int>& LEVEL::OnLevelUnlocked(Engine& engine) { return LevelSession::Of(engine).OnLevelUnlocked; }

}  // namespace gyre
