/*
 * Drives one level's icon on the menu map: it takes its level number from its object's name,
 * colours itself by the level's record, writes its label and sways around its starting place.
 * Setup has to run before SetupPath, which needs the record, and before Start, whose label and
 * line target depend on the number. Selection comes from the pointer or from the menu player's
 * trigger and goes to the MainMenuLevelIcons on the parent. The icons' order under that parent
 * matters, since the connecting line finds its target by child index.
 */
#include "ui/menu/main_menu_level_icon.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/fake_db.h"
#include "core/level_catalogue.h"
#include "core/strings.h"
#include "core/text_binding.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/random.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/menu/main_menu_level_icons.h"
#include "ui/menu/menu_time_format.h"

namespace gyre {

namespace {
constexpr std::string_view kNamePrefix = "MainMenuLevelIcon (";
constexpr std::int64_t kNoBestTime = std::numeric_limits<std::int64_t>::max();
constexpr float kLabelHeightWithTime = 12;
}  // namespace

void MainMenuLevelIcon::Awake() {
  if (!spriteRender) spriteRender = gameObject().GetComponentInChildren<SpriteRenderer>(true);
  if (!lineRender) lineRender = gameObject().GetComponentInChildren<LineRenderer>(true);
  if (!levelPanelRectT)
    if (Text* label = levelPanelText.Get()) levelPanelRectT = label->gameObject().GetComponent<RectTransform>();
}

MainMenuLevelIcons* MainMenuLevelIcon::Icons() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<MainMenuLevelIcons>() : nullptr;
}

void MainMenuLevelIcon::OnEnable() {
  // The label's binder rewrites the title on the same event; the time goes on after it.
  Listen(FakeDB::OnLinguagemChanged, [this](const std::string&) { Invoke([this] { UpdateLevelText(); }, 0); });
}

void MainMenuLevelIcon::Setup() {
  const std::string& name = gameObject().name();
  int parsed = -1;
  bool ok = false;
  if (name.starts_with(kNamePrefix) && name.ends_with(")")) {
    // For "MainMenuLevelIcon (12)" the range covers just "12". Requiring the parse to stop at the
    // bracket rejects "12a", empty brackets give an error code, and "-1" fails the test for zero
    // or more.
    const char* first = name.data() + kNamePrefix.size();
    const char* last = name.data() + name.size() - 1;
    const auto [end, ec] = std::from_chars(first, last, parsed);
    ok = ec == std::errc() && end == last && parsed >= 0;
  }
  // A name that does not parse is logged, and the icon goes on with the levelNumber it already
  // had.
  if (ok) levelNumber = parsed;
  else Log::Error("Erro no parse do level number de " + name);

  // The address is kept for SetupPath, so the record has to stay in place as long as the icon uses
  // it.
  levelData_ = &LEVEL::GetLevelData(levelNumber);
  const LevelData& record = *levelData_;
  if (SpriteRenderer* ring = circleRender.Get()) {
    const bool soft = record.lockType == LevelLockType::SOFT_UNLOCK;
    ring->gameObject().SetActive(soft);
    if (soft) ring->color = diamondLevelColor;
  }
  if (record.isChallengeLevel)
    if (SpriteRenderer* sprite = spriteRender.Get()) sprite->color = challengeColor;

  // Levels are open by default. Only a non-challenge level with a list of unlocking levels needs a
  // win, and one is enough: with {3, 5}, winning 5 alone opens it.
  accessible_ = true;
  if (!record.unlockedByLevel.empty() && !record.isChallengeLevel) {
    accessible_ = false;
    for (int by : record.unlockedByLevel)
      if (FakeDB::IsLevelWinned(engine(), by)) accessible_ = true;
  }
  Text* center = centerText.Get();
  if (!accessible_) {
    // Hidden by transparency rather than by deactivation, so the icon's Update and its line keep
    // running.
    if (SpriteRenderer* sprite = spriteRender.Get()) sprite->color.a = 0;
    if (center) {
      center->gameObject().SetActive(false);
      center->SetText(kNotAccessible);
    }
    return;
  }
  // A level already won keeps the centre text it had.
  if (center && !FakeDB::IsLevelWinned(engine(), levelNumber)) center->SetText(kAccessibleNotWon);
}

// Checks the record's links and changes nothing. With 8 as the first locked level, a link to 9 is
// passed over, while a link to 6 is logged if 6 has no icon.
void MainMenuLevelIcon::SetupPath() {
  MainMenuLevelIcons* icons = Icons();
  if (!levelData_ || !icons) return;
  const std::vector<int>& next = levelData_->unlocksLevel;
  // The map ends before the first locked level, so a level from there on has no icon by design.
  const int firstLocked = LEVEL::GetLastLockedLevel(engine());
  for (size_t i = 0; i < next.size(); ++i)
    if (next[i] < firstLocked && !icons->IconOf(next[i]))
      Log::Error("MainMenuLevelIcon " + gameObject().name() + ": unlocksLevel[" + std::to_string(i) + "] = " +
                 std::to_string(next[i]) + " has no icon");
}

void MainMenuLevelIcon::UpdateLevelText() {
  Text* label = levelPanelText.Get();
  if (!label) return;
  std::string title;
  if (TextBinding* binding = label->gameObject().GetComponent<TextBinding>()) {
    // Binding again brings the text back to the bare title, which is then read back, so a time
    // added by an earlier call is not doubled.
    binding->Bind("MMENU_LEVEL_ICON", {std::to_string(levelNumber)});
    title = label->text;
  } else {
    title = STRINGS::GetString(engine(), "MMENU_LEVEL_ICON", {std::to_string(levelNumber)});
  }
  const std::int64_t best = LEVEL::GetLevelData(levelNumber).BestTime(engine());
  if (best != kNoBestTime && !FakeDB::ZenModeOn(engine())) {
    label->SetText(title + "\n<size=60%> (" + LevelIconTimeText(best) + ")");
    if (RectTransform* rect = levelPanelRectT.Get()) rect->SetSizeDelta({rect->sizeDelta.x, kLabelHeightWithTime});
  } else {
    label->SetText(title);
  }
}

void MainMenuLevelIcon::Start() {
  UpdateLevelText();
  tmpOrigin = transform().localPosition();
  Transform* parent = transform().parent();
  const size_t next = static_cast<size_t>(levelNumber) + 1;
  // The child index must equal the level number: level 4 draws its line to child 5. The last icon
  // targets itself, which shrinks its line to a point.
  lineTarget = parent && next < parent->childCount() ? &parent->GetChild(next)->gameObject() : &gameObject();
  if (LineRenderer* line = lineRender.Get()) line->SetPositionCount(2);
  // Random time offsets and a random speed for each icon keep the icons from swaying in step.
  sinRandX = SharedRandom::Range(0.0f, 1.0f);
  sinRandY = SharedRandom::Range(0.0f, 1.0f);
  sinFreq = SharedRandom::Range(2.0f, 2.4f);
  sinRange = SharedRandom::Range(0.3f, 0.4f);
}

void MainMenuLevelIcon::Update() {
  const float t = static_cast<float>(engine().time().time);
  // The offset is added to the fixed origin, not to the current position, so the icon stays within
  // sinRange of it on each axis and does not drift.
  transform().SetLocalPosition({tmpOrigin.x + std::sin((t + sinRandX) * sinFreq) * sinRange,
                                tmpOrigin.y + std::sin((t + sinRandY) * sinFreq) * sinRange});
  if (LineRenderer* line = lineRender.Get()) {
    const GameObject* target = lineTarget.Get();
    // Both ends are rewritten every frame because this icon and its target both sway.
    line->SetPosition(0, transform().position());
    line->SetPosition(1, target ? target->transform().position() : transform().position());
  }
}

void MainMenuLevelIcon::OnPointerEnter(const PointerEventData&) {
  // Until the parent is ready for input, a pointer resting over the map does not change the
  // selection.
  if (MainMenuLevelIcons* icons = Icons(); icons && icons->readyForInputs) icons->SetSelected(this);
}

void MainMenuLevelIcon::OnTriggerEnter2D(Collider2D& other) {
  GameObject& body = other.gameObject();
  // The body is only switched off on contact; the object tagged MenuPlayer makes the selection and
  // stores the position. This route does not wait for readyForInputs.
  if (body.CompareTag("MenuPlayerBody")) {
    body.SetActive(false);
  } else if (body.CompareTag("MenuPlayer")) {
    if (MainMenuLevelIcons* icons = Icons()) icons->SetSelected(this);
    FakeDB::SetlastMainMenuLevelPosition(engine(), levelNumber);
    // Back to normal size first, so a repeated touch plays the effect from the same start.
    transform().SetLocalScale({1, 1});
    engine().tweens().Scale(&gameObject(), {1.15f, 1.15f}, 0.35f).SetEase(Ease::Wobble);
  }
}

}  // namespace gyre
