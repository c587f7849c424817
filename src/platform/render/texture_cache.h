#pragma once
// Pictures by resource path: "Textures/glow" is content/textures/glow.png. Loaded on first use,
// kept until the cache goes. Paths come from content, so anything that would leave the texture
// folder ("..", absolute paths) is refused.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace gyre {

/// The shipped texture folder (content/textures of the build).
std::string DefaultTextureRoot();

/// The file behind a resource path ("Textures/a/b" → `root`/a/b.png), or nothing for a path
/// outside "Textures/" or one that tries to leave the folder.
std::optional<std::string> TextureFilePath(std::string_view root, std::string_view resourcePath);

/// The pictures of a folder ("Textures/backgrounds2") as resource paths, sorted by name; empty
/// (with one error line) when the folder does not exist. Works without a window.
std::vector<std::string> ListTextureFolder(std::string_view folderPath,
                                           std::string_view root = DefaultTextureRoot());

/// A picture's size in pixels, read from its PNG header without decoding it (works without a
/// window); nothing for a missing file or one that is not a PNG.
struct TextureSize {
  int width = 0, height = 0;
};
std::optional<TextureSize> ReadTextureSize(std::string_view resourcePath,
                                           std::string_view root = DefaultTextureRoot());

class TextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  ///< pixels
  };

  /// `renderer` null: every lookup gives null, silently (headless).
  TextureCache(SDL_Renderer* renderer, std::string root);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The loaded picture, or null (one error line per failing path).
  const Entry* Get(std::string_view resourcePath);
  SDL_Texture* Texture(std::string_view resourcePath) {
    const Entry* e = Get(resourcePath);
    return e ? e->texture : nullptr;
  }
  const std::string& root() const { return root_; }
  size_t size() const { return entries_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::string root_;
  // A failed load is remembered as an entry without texture, so it is reported once.
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace gyre
