#pragma once
// The shipped main menu opened headless on the virtual clocks, over a store the test owns (so a
// second MenuScene on the same store is the game after a restart), with a record of the sounds.
#include <functional>

#include "platform/store.h"
#include "support/shipped_engine.h"

namespace gyre {

struct MenuScene : ShippedEngine {
  MemoryStore& store;

  /// `before` runs once the engine and its systems exist, before the scene loads.
  explicit MenuScene(MemoryStore& s, const std::function<void(MenuScene&)>& before = {})
      : ShippedEngine(s), store(s) {
    if (before) before(*this);
    engine->LoadSceneNow("mainMenu");
  }
  template <typename T>
  T* Find() {
    return engine->FindObjectOfType<T>();
  }
};

}  // namespace gyre
