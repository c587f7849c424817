#pragma once
// The level session: what the game keeps as statics for a run of the game, owned by the engine
// that runs it (one per engine, made on first use, gone with the engine), so two runs one after
// the other, or two engines side by side, never see each other's state and nothing needs a reset.
//
// Two lifetimes:
//  - the session (the engine's life): the first-execution flag, the encryptor, the build's scene
//    list, the background table, the catalogue's caches, and features' state from Get<T>();
//  - this run of a level (until the next scene change, from the moment the level catalogue asks
//    for it, or else the unloading of the scene): the required entries and features' state from
//    ThisRun<T>() (the loops' dictionary).
// The game's static names stay as accessors over this (`Loop::ENTRADAS_NEC(engine)`).
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/string_encryption.h"
#include "platform/engine.h"
#include "platform/event.h"

namespace gyre {

class LevelSession {
 public:
  explicit LevelSession(Engine& engine);
  static LevelSession& Of(Engine& engine) { return engine.State<LevelSession>(); }

  // --- This run ---------------------------------------------------------------------------
  /// Required loop entries still open in the level; 0 when a run begins.
  int entradasNec() const { return entradasNec_; }
  /// Stores `value`, then raises OnEntradaNecChanged with it.
  void SetEntradasNec(int value);
  /// Raised with the new value on every write of the required entries.
  Event<int> OnEntradaNecChanged;
  /// Raised at the end of every entry of the ball into any loop.
  Event<> OnEnterSomeLoopChanged;
  /// A feature's state for this run: made on first use, dropped when the next run begins.
  template <typename T>
  T& ThisRun() {
    return Slot<T>(run_);
  }

  // --- The session ------------------------------------------------------------------------
  /// The start method has run in this session (set once, never cleared).
  bool firstExecution = false;
  /// A feature's state for the whole session: made on first use.
  template <typename T>
  T& Get() {
    return Slot<T>(session_);
  }
  /// The encryptor of stored values, keyed by the engine's settings.
  const StringEncryption& encryption() const { return encryption_; }

  /// The build's scene names, listed once (SceneChecker).
  bool scenesListed = false;
  std::vector<std::string> scenesInBuild;

  /// Scene name → background picture index (FakeDB), built once.
  std::map<std::string, int, std::less<>> levelNameLinkToBackgroundIndex;
  bool levelNameLinkToBackgroundIndexInitiated = false;
  int lastBackgroundIndex = 0;

  /// The level catalogue's short-lived answers and the game time they were computed at.
  struct CatalogueCache {
    int lastLockedLevel = -1;
    double lastLockedLevelTime = -99999;
    int lastNotWinnedChallengeLevel = 0;
    double lastNotWinnedChallengeLevelTime = -99999;
  } catalogueCache;
  /// Raised with the level number whenever the catalogue unlocks a level.
  Event<int> OnLevelUnlocked;

 private:
  using Slots = std::unordered_map<std::type_index, std::shared_ptr<void>>;
  template <typename T>
  static T& Slot(Slots& slots) {
    auto& slot = slots[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  /// A new run: the run's state goes, the required entries are 0.
  void BeginRun();

  int entradasNec_ = 0;
  Slots run_;
  Slots session_;
  StringEncryption encryption_;
  // A scene change through the catalogue begins the new run when it is asked for; any other
  // scene load begins it as the old scene unloads.
  bool runBegun_ = false;
  Connection sceneChanging_;
  Connection sceneUnloading_;
};

}  // namespace gyre
