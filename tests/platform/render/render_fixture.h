#pragma once
// A headless engine with a render system that has no renderer: components register and sort,
// nothing is drawn.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/render_system.h"
#include "platform/render/texture_cache.h"

namespace gyre {

struct HeadlessRenderFixture : ::testing::Test {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  RenderSystem* render = nullptr;

  HeadlessRenderFixture() {
    auto rs = std::make_unique<RenderSystem>(nullptr, DefaultTextureRoot());
    render = rs.get();
    engine.AddSystem(std::move(rs));
  }
  template <typename T>
  T* Add(const char* name, Vec2 position = {}, float z = 0) {
    GameObject* g = engine.CreateObject(name);
    g->transform().SetPosition(position);
    g->transform().SetZ(z);
    return g->AddComponent<T>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.StepHeadless(clock);
  }
};

}  // namespace gyre
