/*
 * Measures texts bound to string ids against their boxes and collects those that overflow or whose
 * id is unknown. CheckSceneTexts loads a scene into a new engine for each screen size, switches
 * that engine through the languages and hands the loaders to CheckText, which fills in the string,
 * lays it out and compares sizes. One set of keys per scene runs through both screens and all
 * languages, so a problem already listed is not listed again.
 */
#include "app/text_fit_checks.h"

#include <cmath>
#include <set>
#include <string>

#include "app/app_context.h"
#include "core/fake_db.h"
#include "i18n/string_loader.h"
#include "core/strings.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/store.h"
#include "platform/text/rich_text.h"
#include "platform/text/text_layout.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace gyre {
namespace {

// Half a canvas unit of slack: layout widths are rounded to whole pixels.
constexpr float kSlack = 0.5f;
constexpr const char* kSampleValue = "118";
// The order shows in the report: a problem's key holds no screen, so a text too large at both
// sizes is listed with 1280x720 only.
const Vec2 kScreens[] = {{1280, 720}, {1024, 768}};

// Prepends each ancestor's name up to the root, so a Label in Panel in Canvas gives
// Canvas/Panel/Label.
std::string ObjectPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

std::string Size(float w, float h) {
  return std::to_string(static_cast<int>(std::ceil(w))) + "x" + std::to_string(static_cast<int>(std::ceil(h)));
}

void CheckText(StringLoader& loader, const std::string& lang, Vec2 screen, const std::string& file,
               std::set<std::string>& reported, std::vector<ContentProblem>& out) {
  Text* text = loader.target.Get();
  RectTransform* rt = text ? text->rectTransform() : nullptr;
  if (!text || !rt) return;
  // A missing string records no problem here; CheckSceneTexts looks the ids up itself, in ENG.
  const std::string* stored = STRINGS::Find(lang, loader.stringId);
  if (!stored) return;
  loader.UpdateFont(lang);
  const int holes = STRINGS::CountPlaceholders(*stored);
  if (holes > 0) {
    loader.UpdateText(std::vector<std::string>(static_cast<size_t>(holes), kSampleValue));
  } else {
    loader.UpdateText();
  }
  text->ForceMeshUpdate();
  const Rect box = rt->rect();
  const TextBlock block = LayoutText(ParseRichText(text->text, text->fontSize), *text->fontAsset(), text->wordWrap ? box.w : 0);
  // A box 100 wide takes a block of up to 100.5; one of 100.6 overflows, and Size rounds it up to
  // 101.
  if (block.width <= box.w + kSlack && block.height <= box.h + kSlack) return;
  const std::string path = ObjectPath(text->gameObject());
  if (!reported.insert(path + "|" + lang).second) return;
  out.push_back({file, path,
                 lang + " text \"" + text->text + "\" of " + loader.stringId + " needs " + Size(block.width, block.height) +
                     " at size " + std::to_string(static_cast<int>(text->fontSize)) + ", its box is " + Size(box.w, box.h) +
                     " (screen " + Size(screen.x, screen.y) + ")"});
}

}  // namespace

std::vector<ContentProblem> CheckSceneTexts(const Settings& settings, ContentLibrary& content) {
  std::vector<ContentProblem> problems;
  for (const std::string& scene : content.SceneNames()) {
    const std::string file = "content/scenes/" + scene + ".json";
    std::set<std::string> reported;
    for (Vec2 screen : kScreens) {
      // Locals are destroyed in reverse order, so the engine goes before the store and clock it
      // points to.
      MemoryStore store;
      ManualRealClock clock;
      Engine engine(EngineOptions{.realClock = &clock, .store = &store, .settings = &settings, .content = &content});
      AddHeadlessSystems(engine, settings);
      if (UiSystem* ui = UiSystem::Of(engine)) ui->SetScreenSize(screen);
      if (!engine.LoadSceneNow(scene)) continue;  // the content checks report why
      const auto loaders = engine.FindObjectsOfType<StringLoader>(true);
      for (StringLoader* loader : loaders) {
        // Spaces are removed in the loader itself, so "A B" becomes "AB" both for this lookup and
        // for CheckText later.
        std::erase(loader->stringId, ' ');
        // The key is the path without a language, so an unknown id is listed once per scene, while
        // overflows are listed per language.
        if (!STRINGS::Find("ENG", loader->stringId) && reported.insert(ObjectPath(loader->gameObject())).second)
          problems.push_back({file, ObjectPath(loader->gameObject()),
                              "StringLoader names \"" + loader->stringId + "\", which the string table does not hold"});
      }
      for (const std::string& lang : STRINGS::Languages()) {
        FakeDB::SetLinguagem(engine, lang);
        for (StringLoader* loader : loaders) CheckText(*loader, lang, screen, file, reported, problems);
      }
    }
  }
  return problems;
}

}  // namespace gyre
