#pragma once
// Font assets and the faces behind them. The game asks for fonts by resource path
// ("Fonts/NotoSansSC-Regular SDF") and compares their family names ("Noto Sans SC"); each asset
// is backed by an installed font found through fontconfig, whatever its own family is called.
//
// The library is one process-wide instance (FontLibrary::Instance): font faces are shared by every
// engine and text of the process, and SDL_ttf's state is process-wide anyway. Measurement works
// without a window.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace gyre {

struct FontconfigLibrary;
struct SdlTtfLibrary;

/// A loaded font face: a file and the face index inside it (collections hold several).
using FaceId = int;
inline constexpr FaceId kNoFace = -1;

/// What the game holds as "a font": its resource path and the family name it reports.
struct FontAsset {
  std::string resourcePath;      ///< "Fonts/NotoSans-Regular SDF"
  std::string familyName;        ///< the name game code compares ("Noto Sans")
  std::string installedFamily;   ///< the fontconfig family that backs it ("Noto Sans CJK SC")
  /// The backing face, looked up on first use (a run that lays out no text never starts
  /// fontconfig); kNoFace when no installed font matched.
  FaceId face() const;

 private:
  friend class FontLibrary;
  mutable FaceId face_ = kNoFace;
  mutable bool faceResolved_ = false;
};

class FontLibrary {
 public:
  /// The font table: resource path, family name reported, installed family that backs it.
  struct TableRow {
    const char* resourcePath;
    const char* familyName;
    const char* installedFamily;
  };
  static const std::vector<TableRow>& Table();
  /// The resource path of the default font (Noto Sans).
  static constexpr const char* kDefaultFont = "Fonts/NotoSans-Regular SDF";
  /// The resource path of the pixel-style font.
  static constexpr const char* kPixelFont = "Fonts/VPPixel-Simplified SDF";

  /// The process-wide library (SDL_ttf starts when the first font is opened, fontconfig when the
  /// first face is looked up, the fallback faces when a glyph is first missing).
  static FontLibrary& Instance();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// The asset at a resource path; nullptr for a path not in the table (one error line per path).
  /// Assets live as long as the process.
  const FontAsset* Load(std::string_view resourcePath);
  /// The default asset (never null; its face may be kNoFace when no font is installed).
  const FontAsset* Default();

  /// The face that draws `codepoint` for text in `asset`: the asset's own face when it has the
  /// glyph, else the first fallback (Noto Sans, then the CJK faces) that has it, else the asset's
  /// face (which draws its missing-glyph box).
  FaceId FaceFor(const FontAsset& asset, char32_t codepoint);
  /// Whether `face` has a glyph for `codepoint`.
  bool Provides(FaceId face, char32_t codepoint);
  /// The SDL_ttf font of `face` at `pixelSize` (clamped to 1..1000), opened once and cached;
  /// null when the face cannot be opened.
  _TTF_Font* Font(FaceId face, int pixelSize);
  /// File path and face index of a face (for logs and tests).
  std::string FaceDescription(FaceId face) const;
  /// Whether `face` backs the pixel-style role ("VP Pixel"): its text keeps hard edges when
  /// scaled, where every other face is filtered smoothly.
  bool IsPixelFace(FaceId face) const;

 private:
  friend struct FontAsset;
  FontLibrary();
  /// Finds the installed face of `family` through fontconfig; kNoFace (with a warning) when the
  /// best match is of another family.
  FaceId ResolveFamily(const std::string& family);
  /// Starts fontconfig on first use; false when it cannot start.
  bool FontconfigReady();
  /// Starts SDL_ttf on first use; false when it cannot start.
  bool TtfReady();
  /// Looks up the face of `asset` (its installed family, else the first fallback).
  FaceId ResolveFace(const FontAsset& asset);
  /// The fallback faces, resolved on first use.
  const std::vector<FaceId>& Fallbacks();

  struct Face {
    std::string file;
    int index = 0;
    std::string family;
  };
  // The libraries, opened with the first face looked up or the first font opened.
  const SdlTtfLibrary* ttf_ = nullptr;
  const FontconfigLibrary* fc_ = nullptr;
  bool ttfTried_ = false;
  bool ttfReady_ = false;
  bool fcTried_ = false;
  bool fcReady_ = false;
  bool fallbacksResolved_ = false;
  std::vector<Face> faces_;
  std::map<std::string, FaceId, std::less<>> byFamily_;
  std::map<std::string, std::unique_ptr<FontAsset>, std::less<>> assets_;
  std::map<std::pair<FaceId, int>, _TTF_Font*> open_;
  std::vector<FaceId> fallbacks_;
  std::set<std::string, std::less<>> unknown_;
};

}  // namespace gyre
