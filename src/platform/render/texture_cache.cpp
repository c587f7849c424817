/*
 * Resolves "Textures/..." resource paths to PNG files and loads them as SDL textures on demand.
 * The free functions and the cache share one path check, RelativePart, so they accept the same
 * paths; listing and size reading need no renderer. TextureCache::Get stores an entry per path,
 * whether or not the load worked, and later calls are answered from that map.
 */
#include "platform/render/texture_cache.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <SDL2/SDL.h>

#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/sdl_image_library.h"

namespace gyre {

namespace {
constexpr std::string_view kPrefix = "Textures/";

// The part after "Textures/", checked to stay inside the folder.
std::optional<std::string> RelativePart(std::string_view resourcePath) {
  if (resourcePath.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  // A backslash could act as a separator on Windows, and an embedded null would cut the name short
  // once it is passed on as a C string.
  std::string_view rest = resourcePath.substr(kPrefix.size());
  if (rest.empty() || rest.front() == '/' || rest.find('\\') != std::string_view::npos ||
      rest.find('\0') != std::string_view::npos)
    return std::nullopt;
  // Compares whole path components, so "a..b" passes while "a/../b" is refused.
  for (const auto& part : std::filesystem::path(rest))
    if (part == ".." || part == ".") return std::nullopt;
  return std::string(rest);
}
}  // namespace

std::string DefaultTextureRoot() { return std::string(GYRE_CONTENT_DIR) + "/textures"; }

std::optional<std::string> TextureFilePath(std::string_view root, std::string_view resourcePath) {
  auto rel = RelativePart(resourcePath);
  if (!rel) return std::nullopt;
  return std::string(root) + "/" + *rel + ".png";
}

std::vector<std::string> ListTextureFolder(std::string_view folderPath, std::string_view root) {
  std::vector<std::string> out;
  std::string folder(folderPath);
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  auto rel = RelativePart(folder);
  std::error_code ec;
  std::filesystem::path dir = rel ? std::filesystem::path(root) / *rel : std::filesystem::path();
  if (!rel || !std::filesystem::is_directory(dir, ec)) {
    Log::Error("Texture folder not found: " + folder);
    return out;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".png") continue;
    // Dropping the extension makes each result a resource path that TextureFilePath turns back
    // into the same file.
    out.push_back(folder + "/" + entry.path().stem().string());
  }
  // Directory iteration has no defined order.
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<TextureSize> ReadTextureSize(std::string_view resourcePath, std::string_view root) {
  auto file = TextureFilePath(root, resourcePath);
  if (!file) return std::nullopt;
  // Signature (8 bytes), IHDR length and type (8), then width and height, big-endian.
  const std::optional<FileStart> start = ReadFileStart(*file, 24);
  if (!start || start->bytes.size() < 24) return std::nullopt;
  const auto* head = reinterpret_cast<const unsigned char*>(start->bytes.data());
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head) ||
      std::string_view(reinterpret_cast<const char*>(head) + 12, 4) != "IHDR")
    return std::nullopt;
  // Reads four bytes, highest first: 00 00 01 00 gives 256. Widening to unsigned before the shift
  // keeps a top byte of 128 or more out of the sign bit.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned>(head[at]) << 24) | (static_cast<unsigned>(head[at + 1]) << 16) |
           (static_cast<unsigned>(head[at + 2]) << 8) | static_cast<unsigned>(head[at + 3]);
  };
  unsigned w = be32(16), h = be32(20);
  // The upper limit also guarantees that both values fit in an int.
  if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) return std::nullopt;
  return TextureSize{static_cast<int>(w), static_cast<int>(h)};
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::string root)
    : renderer_(renderer), root_(std::move(root)) {}

// The textures belong to the renderer, which this class does not own, so the cache must be
// destroyed before the renderer is.
TextureCache::~TextureCache() {
  for (auto& [_, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextureCache::Entry* TextureCache::Get(std::string_view resourcePath) {
  // Returns before anything is stored, so without a renderer size() stays 0.
  if (!renderer_) return nullptr;
  auto it = entries_.find(std::string(resourcePath));
  if (it != entries_.end()) return it->second.texture ? &it->second : nullptr;
  // Inserted before the load is tried, so each early return below leaves an entry without texture
  // and the next call for that path returns null without logging. References to unordered_map
  // elements survive rehashing, so callers may keep the returned pointer as long as the cache
  // lives.
  Entry& e = entries_[std::string(resourcePath)];
  auto file = TextureFilePath(root_, resourcePath);
  if (!file) {
    Log::Error("Invalid texture path: " + std::string(resourcePath));
    return nullptr;
  }
  const SdlImageLibrary* image = SdlImageLibrary::Get();
  SDL_Surface* surface = image ? image->Load(file->c_str()) : nullptr;
  if (!surface) {
    Log::Error("Texture not found: " + std::string(resourcePath) + " (" +
               (image ? SDL_GetError() : "SDL_image is not available") + ")");
    return nullptr;
  }
  e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  e.width = surface->w;
  e.height = surface->h;
  // The texture holds its own copy of the pixels, so the surface is released whether or not the
  // upload worked.
  SDL_FreeSurface(surface);
  if (!e.texture) {
    Log::Error("Texture upload failed: " + std::string(resourcePath) + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  return &e;
}

}  // namespace gyre
