#pragma once
// The UI service: knows the output size, keeps the enabled root canvases, flattens them into the
// drawing order (also the raycast order, reversed) and draws them as an overlay pass of the render
// system, in ascending sortingOrder; graphics (and world-space canvases) well off the screen are
// not drawn. Headless (no renderer) everything but drawing works, with the
// screen size set by SetScreenSize.
//
// Install with `UiSystem::Install(engine)` (after the render system, if any) and register it as
// an event sink of the real-time loop, so that text fields receive typed text.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine_system.h"
#include "platform/math.h"
#include "platform/ui/canvas_group.h"
#include "platform/window/window_event_sink.h"

union SDL_Event;
struct SDL_Renderer;

namespace gyre {

class Canvas;
class CanvasPlans;
class Graphic;
class RenderSystem;
class ShapeCache;
class TextTextureCache;

class UiSystem final : public EngineSystem, public WindowEventSink {
 public:
  /// The draw order of UI overlay passes (after world passes with lower orders).
  static constexpr int kOverlayOrder = 100;

  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// Adds a UI system to `engine` and returns it.
  static UiSystem* Install(Engine& engine);
  /// The engine's UI system, or nullptr.
  static UiSystem* Of(const Engine& engine);

  /// Output size in pixels used while no renderer reports one (headless, tests). Default 1280×720.
  void SetScreenSize(Vec2 pixels) { fallbackSize_ = pixels; }
  /// The output size in pixels.
  Vec2 screenSize() const;
  /// Output pixels per window point (pointer positions arrive in window points).
  float dpiScale() const;

  void RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);
  /// Enabled root canvases in drawing order.
  std::vector<Canvas*> SortedCanvases() const;

  /// One graphic in drawing order with its pixel rectangle and the groups above it.
  struct Element {
    Graphic* graphic;
    Rect pixelRect;   ///< output pixels, y up
    GroupState group;
    Canvas* canvas;
  };
  /// Every active, enabled graphic of the root canvases, in drawing order.
  std::vector<Element> CollectElements() const;
  /// The same, leaving out world-space canvases the screen is far from (what drawing walks).
  std::vector<Element> CollectElements(bool onScreenOnly) const;

  /// Takes typed text from SDL_TEXTINPUT events; other events are ignored.
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_Event& event) override { HandleEvent(event); }
  /// Queues typed text as if it came from the keyboard (headless runs, tests).
  void QueueTextInput(const std::string& utf8) { pendingTyped_ += utf8; }
  /// The text typed before this frame; what nobody takes during the frame is dropped.
  std::string TakeTextInput();
  /// Starts or stops SDL text input (while a text field is focused).
  void SetTextInputActive(bool on);

  /// The rendered text runs (null until a renderer is attached).
  const TextTextureCache* textCache() const { return text_.get(); }

  void BeginFrame(Engine& engine) override;
  /// Draws every canvas (the overlay pass).
  void DrawCanvases(SDL_Renderer* renderer);

 private:
  RenderSystem* render_ = nullptr;
  // The UI below each root canvas as last looked up, while the hierarchy stays the same.
  std::unique_ptr<CanvasPlans> plans_;
  bool attached_ = false;
  Vec2 fallbackSize_{1280, 720};
  std::vector<Canvas*> canvases_;  // registration order
  std::string pendingTyped_;  // since the last BeginFrame
  std::string frameTyped_;    // this frame's
  bool textInput_ = false;
  std::unique_ptr<TextTextureCache> text_;
  std::unique_ptr<ShapeCache> shapes_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace gyre
