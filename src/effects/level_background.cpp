/*
 * Chooses, tints and decorates a level's sky from a seeded random sequence. Awake sorts the
 * pictures, seeds with the level number and draws the tint; Start then looks up the picture and
 * scatters its decorations, and in endless mode repeats tint and picture with the endless seed.
 * The draws all go through SharedRandom, so adding, removing or reordering one changes how levels
 * look.
 */
#include "effects/level_background.h"

#include <cmath>

#include "core/fake_db.h"
#include "core/game_manager.h"
#include "core/infinity_manager.h"
#include "core/level_catalogue.h"
#include "core/level_session.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/transform.h"
#include "platform/ui/image.h"

namespace gyre {

namespace {

constexpr float kBackgroundSide = 256;
constexpr int kDecorationLayer = 9;
constexpr int kDecorationSortingOrder = -2;
// The background table is drawn under its own seed, before the level's seed is set: drawn from
// the level's sequence it would depend on the level that happened to need it first in a run, and
// that level would look different on its first visit (the table's draws shifting its own).
constexpr std::int32_t kBackgroundTableSeed = 0x67797265;

std::vector<BackgroundPicture> LoadFolder(std::string_view folder) {
  std::vector<BackgroundPicture> out;
  for (std::string& path : ListTextureFolder(folder)) {
    const auto size = ReadTextureSize(path);
    if (!size) {
      Log::Error("Background picture " + path + " could not be read; left out");
      continue;
    }
    out.push_back({std::move(path), Vec2{static_cast<float>(size->width), static_cast<float>(size->height)}});
  }
  return out;
}

// The shipped pictures do not change while the game runs, and every level (every rollout of a
// search) opens with a background: the folder is listed and its headers read once per process.
const std::vector<BackgroundPicture>& ShippedPictures() {
  // An empty result is kept as well: a folder that fails to load is not tried again.
  static const std::vector<BackgroundPicture> pictures = LoadFolder(LevelBackground::kFolder);
  return pictures;
}

std::vector<Vec2> SizesOf(const std::vector<BackgroundPicture>& pictures) {
  std::vector<Vec2> sizes;
  sizes.reserve(pictures.size());
  for (const auto& p : pictures) sizes.push_back(p.size);
  return sizes;
}

std::string_view FileName(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Positions of the level's camera-tracked objects (registered as "CameraTrackedObj" in content).
std::vector<Vec2> TrackedPositions(const Engine& engine) {
  std::vector<Vec2> out;
  for (GameObject* o : engine.AllObjects()) {
    // Inactive objects and those about to be destroyed must not attract decorations.
    if (!o->activeInHierarchy() || o->destroyRequested()) continue;
    for (const auto& c : o->components())
      if (c->typeName() == "CameraTrackedObj") {
        out.push_back(o->transform().position());
        // One position per object, even if it carries several such components.
        break;
      }
  }
  return out;
}

}  // namespace

// The hue wraps, and its sixth of the circle picks which channel holds v, which p and which the
// blend. Hue 0.5, s 0.1, v 1 gives hh 3, sector 3, f 0, p 0.9, q 1, hence (0.9, 1, 1).
Color HsvToRgb(float h, float s, float v) {
  h = h - std::floor(h);
  const float hh = h * 6;
  // The remainder matters when a tiny negative hue rounds to exactly 1 above: hh is then 6, which
  // must count as sector 0.
  const int sector = static_cast<int>(hh) % 6;
  const float f = hh - std::floor(hh);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

void LevelBackground::SplitPictures(const std::vector<BackgroundPicture>& loaded,
                                    std::vector<BackgroundPicture>& backgrounds,
                                    std::vector<BackgroundPicture>& decorations) {
  backgrounds = loaded;
  decorations.clear();
  // Walks from the end, so erasing entry i shifts only entries already visited. The test before
  // the decrement also keeps the unsigned index from wrapping on an empty list.
  for (size_t i = backgrounds.size(); i-- > 0;) {
    const Vec2 s = backgrounds[i].size;
    if (std::nearbyint(s.x) == kBackgroundSide && std::nearbyint(s.y) == kBackgroundSide) continue;
    decorations.push_back(std::move(backgrounds[i]));
    backgrounds.erase(backgrounds.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::vector<const BackgroundPicture*> LevelBackground::DecorationsOf(const BackgroundPicture& background,
                                                                     const std::vector<BackgroundPicture>& decorations) {
  std::vector<const BackgroundPicture*> out;
  const std::string_view owner = FileName(background.path);
  for (const auto& d : decorations) {
    const std::string_view name = FileName(d.path);
    // A picture named "sky_d01" belongs to "sky", because dropping "_d01" leaves that name. The
    // length check keeps the subtraction from wrapping.
    if (name.size() >= 4 && name.substr(0, name.size() - 4) == owner) out.push_back(&d);
  }
  return out;
}

Color LevelBackground::DrawTint() {
  // The results are unused, but the draws move the sequence on; without them the hue and
  // everything after it would change.
  for (int i = 0; i < 3; ++i) SharedRandom::Range(0.0f, 1.0f);
  const float h = SharedRandom::Range(0.0f, 1.0f);
  const float s = SharedRandom::Range(0.0f, 0.15f);
  const float v = SharedRandom::Range(0.95f, 1.0f);
  return HsvToRgb(h, s, v);
}

float LevelBackground::ShadeOf(std::string_view picture) const {
  // Stops at the shorter list; the first match wins and its shade is forced into 0 to 1.
  for (size_t i = 0; i < shadedBackgrounds.size() && i < backgroundShades.size(); ++i)
    if (shadedBackgrounds[i] == picture) return std::clamp(backgroundShades[i], 0.0f, 1.0f);
  return 1;
}

int LevelBackground::SeedNow() const {
  Engine& e = engine();
  return withSeed ? InfinityManager::lastSeed(e) : LEVEL::GetCurrentLevelNumber(e);
}

void LevelBackground::Awake() {
  withSeed = false;
  SplitPictures(ShippedPictures(), backgrounds, extraBackgrounds);
  // Seeding must come directly before ConfigColors, which draws from the sequence without seeding
  // it.
  SharedRandom::InitState(LEVEL::GetCurrentLevelNumber(engine()));
  ConfigColors();
}

void LevelBackground::Start() {
  ConfigBackground();
  GameManager* gm = engine().FindObjectOfType<GameManager>();
  if (gm && gm->isInfinityMode) {
    // Must be set before SeedNow is called, here and inside ConfigBackground, or the second pass
    // would use the level number again.
    withSeed = true;
    SharedRandom::InitState(SeedNow());
    ConfigColors();
    ConfigBackground();
  }
}

void LevelBackground::ConfigColors() {
  GameObject* target = engine().FindWithTag("BackgroundRawImg");
  // Drawn before the target is checked, so the sequence advances equally whether or not the scene
  // has a tagged object.
  const Color tint = DrawTint();
  if (!target) return;
  if (auto* image = target->GetComponent<Image>())
    image->SetColor(tint);
  else if (auto* sprite = target->GetComponent<SpriteRenderer>())
    sprite->color = tint;
}

void LevelBackground::ConfigBackground() {
  Engine& e = engine();
  // Taken from the sequence as it stands on entry, before the reseeding below; drawing it later
  // would shift the placements.
  const int count = SharedRandom::Range(5, 10);
  const std::vector<Vec2> tracked = TrackedPositions(e);
  if (!FakeDB::LevelNameLinkToBackgroundIndexInitiated(e)) {
    SharedRandom::InitState(kBackgroundTableSeed);
    FakeDB::BuildLevelNameBackgroundIndexLinks(e, SizesOf(backgrounds));
  }
  // Needed whether or not the table was just built: the placements below then start from the same
  // point of the level's sequence.
  SharedRandom::InitState(SeedNow());
  if (backgrounds.empty()) {
    Log::Error("No level background in " + std::string(kFolder));
    return;
  }
  const int link = FakeDB::GetLevelBackgroundLink(e, LEVEL::GetCurrentLevelData(e).buildName, SizesOf(backgrounds));
  // Keeps the table's answer inside the list: with 12 pictures, 15 becomes 11 and -1 becomes 0.
  shownIndex_ = std::clamp(link, 0, static_cast<int>(backgrounds.size()) - 1);
  const BackgroundPicture& shown = backgrounds[static_cast<size_t>(shownIndex_)];
  const float shade = ShadeOf(shown.path);
  if (SpriteRenderer* main = mainBackground.Get()) {
    main->sprite = shown.path;
    // Scales the colour already there, so a tint set on this renderer is kept; alpha is not
    // shaded.
    main->color = Color{main->color.r * shade, main->color.g * shade, main->color.b * shade, main->color.a};
  }

  const auto own = DecorationsOf(shown, extraBackgrounds);
  if (own.empty() || tracked.empty()) return;
  // Decorations become siblings of the main background, or children of this object when there is
  // no such parent.
  Transform* parent = mainBackground ? mainBackground->transform().parent() : &transform();
  if (!parent) parent = &transform();
  // Runs count + 1 times, so a count of 5 makes 6 decorations.
  for (int i = 0; i <= count; ++i) {
    GameObject* d = e.CreateObject("Decoration", parent);
    const float s = SharedRandom::Range(1.5f, 2.5f);
    const Vec2 at = tracked[static_cast<size_t>(SharedRandom::Range(0, static_cast<int>(tracked.size())))];
    const float x = at.x + SharedRandom::Range(-30.0f, 30.0f);
    const float y = at.y + SharedRandom::Range(-30.0f, 30.0f);
    const float z = SharedRandom::Range(20.0f, 40.0f);
    d->transform().SetPosition({x, y});
    // The parent's depth is taken off the drawn one: 30 under a parent at 10 sets 20.
    d->transform().SetZ(z - parent->worldZ());
    d->transform().SetLocalScale({s, s});
    d->SetLayer(kDecorationLayer);
    auto* r = d->AddComponent<SpriteRenderer>();
    r->sortingLayerName = "BackgroundDecor";
    r->sortingOrder = kDecorationSortingOrder;
    r->sprite = own[static_cast<size_t>(SharedRandom::Range(0, static_cast<int>(own.size())))]->path;
    r->color = Color{shade, shade, shade, decorationAlpha};
    decorations_.push_back(Ref<GameObject>(d));
  }
}

}  // namespace gyre
