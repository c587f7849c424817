#pragma once
// A headless engine with input and UI systems, and helpers that build UI hierarchies and feed
// keyboard and mouse events the way the window loop does.
#include <SDL2/SDL_events.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace gyre::testing {

struct UiFixture {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  InputSystem* input = nullptr;
  UiSystem* ui = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;

  /// `addSystems` runs before the UI system is installed (a render system, for drawing tests).
  explicit UiFixture(Vec2 screen = {1280, 720}, const std::function<void(Engine&)>& addSystems = {}) {
    auto in = std::make_unique<InputSystem>();
    input = in.get();
    engine.AddSystem(std::move(in));
    if (addSystems) addSystems(engine);
    ui = UiSystem::Install(engine);
    ui->SetScreenSize(screen);
    GameObject* root = engine.CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    canvas = root->AddComponent<Canvas>();
    events = engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
  }

  /// A UI object under `parent` (the canvas when null) with a rectangle.
  RectTransform* Node(const std::string& name, RectTransform* parent, Vec2 anchorMin, Vec2 anchorMax,
                      Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f}) {
    Transform* p = parent ? &parent->transform() : &canvas->transform();
    GameObject* g = engine.CreateObject(name, p);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = anchoredPosition;
    rt->sizeDelta = sizeDelta;
    rt->pivot = pivot;
    return rt;
  }
  /// A centred box of `size` at `offset` from the canvas centre, with an image.
  template <typename T = Image>
  T* Box(const std::string& name, Vec2 offset, Vec2 size, RectTransform* parent = nullptr) {
    RectTransform* rt = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
    if constexpr (!std::is_same_v<T, Image>) rt->gameObject().AddComponent<Image>();
    return rt->gameObject().AddComponent<T>();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.StepHeadless(clock);
  }
  void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    input->HandleEvent(e);
  }
  /// Presses and releases a key over one frame.
  void Tap(SDL_Keycode key) {
    Key(key, true);
    Frames();
    Key(key, false);
    Frames();
  }
  void MouseMove(Vec2 window) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(window.x);
    e.motion.y = static_cast<Sint32>(window.y);
    input->HandleEvent(e);
  }
  void MouseButton(Vec2 window, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(window.x);
    e.button.y = static_cast<Sint32>(window.y);
    input->HandleEvent(e);
  }
  /// A click at a window position (top-left origin): move, press, release, one frame each.
  void Click(Vec2 window) {
    MouseMove(window);
    MouseButton(window, true);
    Frames();
    MouseButton(window, false);
    Frames();
  }
};

}  // namespace gyre::testing
