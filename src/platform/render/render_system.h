#pragma once
// The drawing service: in the Draw phase it clears to the main camera's background, and for each
// camera draws the active renderers it sees (those whose bounds meet its view), sorted by layer,
// order and depth, then the overlay passes (UI, text, debug) in their order, and presents. Without a renderer (headless) it draws nothing; the
// components keep working as plain data.
//
// Platform-internal: game code sees the components (Camera, SpriteRenderer, …), never SDL.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine_system.h"
#include "platform/math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gyre {

class TextureCache;
class Camera;
class DrawList;
class Renderer2D;
struct CameraView;

class RenderSystem : public EngineSystem {
 public:
  /// An overlay pass draws straight to the renderer, in output pixels, after the world.
  using OverlayPass = std::function<void(SDL_Renderer*)>;

  /// `renderer` may be null (headless). `textureRoot` is the folder that holds the pictures
  /// ("content/textures"); resource paths "Textures/x" map to `textureRoot`/x.png.
  RenderSystem(SDL_Renderer* renderer, std::string textureRoot);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// The SDL renderer; null in headless mode.
  SDL_Renderer* sdl() const { return renderer_; }
  /// Size of the drawable output in pixels (high-DPI aware); 0×0 headless.
  int outputWidth() const { return outputW_; }
  int outputHeight() const { return outputH_; }
  /// Output pixels per window point (2 on a high-DPI screen); 1 headless.
  float dpiScale() const { return dpiScale_; }

  /// The picture at a resource path ("Textures/glow"), loaded once and cached; null (and one
  /// error line per path) when missing or headless.
  SDL_Texture* Texture(std::string_view resourcePath);
  TextureCache& textures() { return *textures_; }

  /// Registers a pass drawn after the world; lower `order` first, equal orders in registration
  /// order. Returns an id for RemoveOverlayPass.
  int AddOverlayPass(int order, OverlayPass pass);
  void RemoveOverlayPass(int id);

  /// Whether Draw presents the frame (off for capture-only rendering in benchmarks); default on.
  void SetPresentEnabled(bool on) { present_ = on; }
  /// Writes the next drawn frame to a PNG at `path` just before it is presented.
  void CaptureNextFrame(std::string path);
  /// Result of the last capture: true when the PNG was written.
  bool lastCaptureSucceeded() const { return lastCaptureOk_; }

  /// Real seconds spent in the last Draw before the present call (draw submission).
  double lastSubmitSeconds() const { return lastSubmitSeconds_; }
  /// SDL geometry calls of the last Draw.
  int lastDrawCalls() const { return lastDrawCalls_; }
  /// Renderers drawn by the last Draw, over every camera (those out of view are not counted).
  int lastDrawnRenderers() const { return lastDrawnRenderers_; }

  /// Whether a renderer with world rectangle `bounds` at depth `z` can show in `view`.
  static bool Sees(const CameraView& view, const Rect& bounds, float z);

  // --- Registration (done by the components while enabled) --------------------------------
  void AddRenderer(Renderer2D* r);
  void RemoveRenderer(Renderer2D* r);
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  /// Enabled cameras in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// The enabled camera with the lowest depth (the first enabled on ties), or null.
  Camera* MainCamera() const;
  /// Enabled renderers in drawing order: sorting layer, sortingOrder, further z first, then the
  /// order in which they were enabled.
  std::vector<Renderer2D*> SortedRenderers();

  void Draw(Engine& engine) override;

 private:
  struct Pass {
    int id;
    int order;
    OverlayPass fn;
  };
  void RefreshOutputSize();
  void SortRenderers();
  // The renderers `cam` sees, in drawing order, into `visible_`.
  void CollectVisible(const Camera& cam, const CameraView& view);
  void AdoptExisting(Engine& engine);

  SDL_Renderer* renderer_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<DrawList> list_;  // kept from frame to frame with its storage
  std::vector<Pass> passes_;
  struct Entry {
    Renderer2D* renderer;
    long long serial;  // enable order, the last tie-breaker
  };
  std::vector<Entry> renderers_;
  struct Keyed {
    int layer, order;
    float depth;  // negated z: further first
    long long serial;
    Renderer2D* renderer;
    bool inside;  // its bounds lie wholly on the output: no triangle of it can be off the edges
    bool operator<(const Keyed& o) const {
      if (layer != o.layer) return layer < o.layer;
      if (order != o.order) return order < o.order;
      if (depth != o.depth) return depth < o.depth;
      return serial < o.serial;
    }
  };
  std::vector<Keyed> visible_;  // scratch, reused every frame
  long long nextSerial_ = 0;
  std::vector<Camera*> cameras_;
  bool adopted_ = false;  // components enabled before the system existed have been taken in
  int nextPassId_ = 1;
  int outputW_ = 0, outputH_ = 0;
  float dpiScale_ = 1;
  bool present_ = true;
  std::string capturePath_;
  bool lastCaptureOk_ = false;
  double lastSubmitSeconds_ = 0;
  int lastDrawCalls_ = 0;
  int lastDrawnRenderers_ = 0;
};

}  // namespace gyre
