#pragma once
// Rendered text runs kept as textures, so that text that does not change is not rendered again.
// Runs are rendered white and tinted when drawn, so a colour change (a fade) costs nothing.
// Platform-internal: used by the UI drawing pass.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/text/font_library.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gyre {

class TextTextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  ///< null when the run could not be rendered
    int width = 0, height = 0;       ///< pixels
    std::uint64_t lastUsed = 0;      ///< frame of the last Get
  };

  explicit TextTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  /// The texture of `text` drawn with `face` at `pixelSize`; rendered on first use.
  const Entry& Get(FaceId face, int pixelSize, const std::string& text);
  /// Ends a frame: entries unused for `maxIdleFrames` frames are released.
  void EndFrame(std::uint64_t maxIdleFrames = 120);
  size_t size() const { return entries_.size(); }
  /// Runs rendered since creation (cache misses).
  std::uint64_t renderCount() const { return renders_; }

 private:
  using Key = std::tuple<FaceId, int, std::string>;
  using KeyView = std::tuple<FaceId, int, std::string_view>;
  // Orders keys by face, size and text, so that a lookup can give its text as a view (no copy).
  // The comparison is spelled out: tuples of a string and of a view are not comparable with
  // every standard library.
  struct KeyLess {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {std::get<0>(k), std::get<1>(k), std::get<2>(k)}; }
    static const KeyView& View(const KeyView& k) { return k; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return View(a) < View(b);
    }
  };
  SDL_Renderer* renderer_;
  std::map<Key, Entry, KeyLess> entries_;
  std::uint64_t frame_ = 0;
  std::uint64_t renders_ = 0;
};

}  // namespace gyre
