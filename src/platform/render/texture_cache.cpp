#include "platform/render/texture_cache.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/log.h"

namespace gyre {

namespace {
constexpr std::string_view kPrefix = "Textures/";

// The part after "Textures/", checked to stay inside the folder.
std::optional<std::string> RelativePart(std::string_view resourcePath) {
  if (resourcePath.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  std::string_view rest = resourcePath.substr(kPrefix.size());
  if (rest.empty() || rest.front() == '/' || rest.find('\\') != std::string_view::npos ||
      rest.find('\0') != std::string_view::npos)
    return std::nullopt;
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
    out.push_back(folder + "/" + entry.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::string root)
    : renderer_(renderer), root_(std::move(root)) {}

TextureCache::~TextureCache() {
  for (auto& [_, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextureCache::Entry* TextureCache::Get(std::string_view resourcePath) {
  if (!renderer_) return nullptr;
  auto it = entries_.find(std::string(resourcePath));
  if (it != entries_.end()) return it->second.texture ? &it->second : nullptr;
  Entry& e = entries_[std::string(resourcePath)];
  auto file = TextureFilePath(root_, resourcePath);
  if (!file) {
    Log::Error("Invalid texture path: " + std::string(resourcePath));
    return nullptr;
  }
  SDL_Surface* surface = IMG_Load(file->c_str());
  if (!surface) {
    Log::Error("Texture not found: " + std::string(resourcePath) + " (" + IMG_GetError() + ")");
    return nullptr;
  }
  e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  e.width = surface->w;
  e.height = surface->h;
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
