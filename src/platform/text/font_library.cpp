/*
 * Turns font resource paths into open SDL_ttf fonts in stages, each done on first use and cached.
 * A path gives an asset, the asset's installed family is matched through fontconfig to a face, and
 * a face with a pixel size gives an open font. Failed family matches and failed opens are cached
 * too, so they are neither retried nor logged again. Face ids are indexes into a list that only
 * grows, so an id stays valid for the library's life. The caches are changed without locks, so
 * calls must not overlap between threads.
 */
#include "platform/text/font_library.h"

#include <algorithm>

#include "platform/fontconfig_library.h"
#include "platform/log.h"
#include "platform/sdl_ttf_library.h"

namespace gyre {
namespace {
// Faces tried, in order, for a glyph the asset's own face lacks.
const char* const kFallbackFamilies[] = {"Noto Sans", "Noto Sans CJK SC", "Noto Sans CJK JP",
                                         "Noto Sans CJK KR"};
// Size at which glyph coverage is queried (coverage does not depend on size).
constexpr int kProbeSize = 16;
}  // namespace

const std::vector<FontLibrary::TableRow>& FontLibrary::Table() {
  // The pixel-style role is played by DotGothic16, the hand-drawn one by Humor Sans.
  static const std::vector<TableRow> table = {
      {"Fonts/NotoSans-Regular SDF", "Noto Sans", "Noto Sans"},
      {"Fonts/NotoSansSC-Regular SDF", "Noto Sans SC", "Noto Sans CJK SC"},
      {"Fonts/NotoSansJP-Regular SDF", "Noto Sans JP", "Noto Sans CJK JP"},
      {"Fonts/NotoSansKR-Regular SDF", "Noto Sans KR", "Noto Sans CJK KR"},
      {"Fonts/VPPixel-Simplified SDF", "VP Pixel", "DotGothic16"},
      {"Fonts/AmaticSC-Regular SDF", "Amatic SC", "Humor Sans"},
  };
  return table;
}

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() = default;

// Tries once per process: the flag is set before the attempt, so after a failure later calls
// return false without another try or log line.
bool FontLibrary::TtfReady() {
  if (!ttfTried_) {
    ttfTried_ = true;
    ttf_ = SdlTtfLibrary::Get();
    if (!ttf_)
      Log::Error("Text: SDL_ttf is not available; text is not drawn");
    else if (ttf_->WasInit() == 0 && ttf_->Init() != 0)
      Log::Error(std::string("Text: SDL_ttf could not start: ") + SDL_GetError());
    else
      ttfReady_ = true;
  }
  return ttfReady_;
}

// Caches kNoFace as well as a found face, so an asset without a font does not repeat the search
// for each character. The cached members are mutable because assets are handed out as const.
FaceId FontAsset::face() const {
  if (!faceResolved_) {
    faceResolved_ = true;
    face_ = FontLibrary::Instance().ResolveFace(*this);
  }
  return face_;
}

FaceId FontLibrary::ResolveFace(const FontAsset& asset) {
  FaceId id = ResolveFamily(asset.installedFamily);
  // When the asset's family is not installed, its text still draws in the first fallback that is.
  // kNoFace is left only when no fallback family was found either.
  if (id == kNoFace && !Fallbacks().empty()) id = Fallbacks().front();
  return id;
}

bool FontLibrary::FontconfigReady() {
  // Started with the first family asked for: a run that shows no text never reads its cache.
  if (!fcTried_) {
    fcTried_ = true;
    fc_ = FontconfigLibrary::Get();
    fcReady_ = fc_ && fc_->Init();
    if (!fcReady_) Log::Error("Text: fontconfig could not start");
  }
  return fcReady_;
}

// Families that are not installed are left out, so the list may be short or empty. It goes through
// ResolveFamily, not ResolveFace, which itself calls here.
const std::vector<FaceId>& FontLibrary::Fallbacks() {
  if (!fallbacksResolved_) {
    fallbacksResolved_ = true;
    for (const char* family : kFallbackFamilies) {
      FaceId f = ResolveFamily(family);
      if (f != kNoFace && std::find(fallbacks_.begin(), fallbacks_.end(), f) == fallbacks_.end())
        fallbacks_.push_back(f);
    }
  }
  return fallbacks_;
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before SDL_ttf quits. The cache also holds null for fonts that failed to
  // open, hence the check; a non-null entry means ttf_ was set.
  for (auto& [key, font] : open_)
    if (font) ttf_->CloseFont(font);
  open_.clear();
  if (ttfReady_) ttf_->Quit();
  if (fcReady_) fc_->Fini();
}

FaceId FontLibrary::ResolveFamily(const std::string& family) {
  // A hit may be kNoFace, remembered from an earlier failure.
  if (auto it = byFamily_.find(family); it != byFamily_.end()) return it->second;
  FaceId id = kNoFace;
  if (!FontconfigReady()) {
    byFamily_[family] = id;
    return id;
  }
  FcPattern* pattern = fc_->PatternCreate();
  fc_->PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  fc_->PatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  fc_->PatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Fontconfig expects both substitutions on a pattern before it is matched.
  fc_->ConfigSubstitute(nullptr, pattern, FcMatchPattern);
  fc_->DefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc_->FontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    bool sameFamily = false;
    // A font may list several family names, for example in different languages, so each is
    // compared until the index runs out. The check is needed because fontconfig returns its
    // closest font even when the family asked for is not installed.
    for (int i = 0;; ++i) {
      FcChar8* name = nullptr;
      if (fc_->PatternGetString(match, FC_FAMILY, i, &name) != FcResultMatch) break;
      if (fc_->StrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) sameFamily = true;
    }
    // The file string belongs to the match pattern, so it is copied into faces_ before the pattern
    // is destroyed below. The new id is the index the face is about to take: with two faces
    // stored, it is 2.
    if (fc_->PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && sameFamily) {
      fc_->PatternGetInteger(match, FC_INDEX, 0, &index);
      id = static_cast<FaceId>(faces_.size());
      faces_.push_back({reinterpret_cast<const char*>(file), index, family});
    }
    fc_->PatternDestroy(match);
  }
  fc_->PatternDestroy(pattern);
  if (id == kNoFace) Log::Warning("Text: no installed font of family \"" + family + "\"");
  byFamily_[family] = id;
  return id;
}

const FontAsset* FontLibrary::Load(std::string_view resourcePath) {
  // The map owns assets through unique_ptr, so the returned pointers stay valid as more are added.
  if (auto it = assets_.find(resourcePath); it != assets_.end()) return it->second.get();
  for (const TableRow& row : Table()) {
    if (resourcePath != row.resourcePath) continue;
    auto asset = std::make_unique<FontAsset>();
    asset->resourcePath = row.resourcePath;
    asset->familyName = row.familyName;
    asset->installedFamily = row.installedFamily;
    const FontAsset* out = asset.get();
    assets_.emplace(row.resourcePath, std::move(asset));
    return out;
  }
  // Once per path: a text asks for its font whenever it lays itself out.
  if (unknown_.emplace(resourcePath).second)
    Log::Error("Text: no font asset at \"" + std::string(resourcePath) + "\"");
  return nullptr;
}

const FontAsset* FontLibrary::Default() { return Load(kDefaultFont); }

_TTF_Font* FontLibrary::Font(FaceId face, int pixelSize) {
  // The range check comes first, so kNoFace gives null without starting SDL_ttf.
  if (face < 0 || face >= static_cast<FaceId>(faces_.size()) || !TtfReady()) return nullptr;
  // Clamping before the key is built lets sizes 1000 and 5000 share one open font.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  auto key = std::make_pair(face, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  const Face& f = faces_[static_cast<size_t>(face)];
  TTF_Font* font = ttf_->OpenFontIndex(f.file.c_str(), pixelSize, f.index);
  if (!font) Log::Error("Text: cannot open font " + f.file + ": " + SDL_GetError());
  // Null is stored too, so a file that cannot be opened is tried and logged once per size.
  open_[key] = font;
  return font;
}

// False when the face cannot be opened, which lets FaceFor pass over it. The probe font stays in
// the cache, so later queries cost no file access.
bool FontLibrary::Provides(FaceId face, char32_t codepoint) {
  TTF_Font* font = Font(face, kProbeSize);
  return font && ttf_->GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
}

FaceId FontLibrary::FaceFor(const FontAsset& asset, char32_t codepoint) {
  const FaceId own = asset.face();
  // Control characters stay with the asset's own face, so they never cause the fallback families
  // to be looked up.
  if (codepoint < 0x20 || Provides(own, codepoint)) return own;
  for (FaceId f : Fallbacks())
    if (f != own && Provides(f, codepoint)) return f;
  return own;
}

// Compares the family the face was found under, not the asset that asked. If the pixel font is not
// installed and its asset falls back to Noto Sans, the result is false.
bool FontLibrary::IsPixelFace(FaceId face) const {
  if (face < 0 || face >= static_cast<FaceId>(faces_.size())) return false;
  for (const TableRow& row : Table())
    if (std::string_view(row.resourcePath) == kPixelFont) return faces_[static_cast<size_t>(face)].family == row.installedFamily;
  return false;
}

std::string FontLibrary::FaceDescription(FaceId face) const {
  if (face < 0 || face >= static_cast<FaceId>(faces_.size())) return "(none)";
  const Face& f = faces_[static_cast<size_t>(face)];
  return f.family + " (" + f.file + " #" + std::to_string(f.index) + ")";
}

}  // namespace gyre
