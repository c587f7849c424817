/*
 * Fills a panel from the level chosen on the map and runs its one button. Start subscribes to the
 * map's selection event; a selection stores the icon, watches that level's availability and calls
 * ConfigPanel, which writes the texts and connects the button to play or purchase. A change in
 * availability runs ConfigPanel again, so caption and action are renewed together.
 */
#include "ui/menu/main_menu_level_info_panel.h"

#include <limits>

#include "core/encrypted_prefs.h"
#include "core/fake_db.h"
#include "core/level_catalogue.h"
#include "core/store_keys.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/menu/main_menu_canvas.h"
#include "ui/menu/main_menu_level_icon.h"
#include "ui/menu/main_menu_level_icons.h"
#include "ui/menu/menu_time_format.h"

namespace gyre {

namespace {
constexpr DecryptErrorEvent kDiamondsError{"DecryptError", "DecryptDiamonds"};
}

void MainMenuLevelInfoPanel::Awake() {
  SetInstance(this);
  if (!btnText)
    if (Button* b = btn.Get()) btnText = b->gameObject().GetComponentInChildren<Text>(true);
}

void MainMenuLevelInfoPanel::Start() {
  if (!levelIcons) levelIcons = MainMenuLevelIcons::InstanceOrNull();
  MainMenuLevelIcons* icons = levelIcons.Get();
  if (!icons) return;
  Listen(icons->OnLevelIconSelected, [this](MainMenuLevelIcon* icon) { OnLevelSelectedEvent(icon); });
  // The map may have chosen its level before this panel's first frame (the touch track selects
  // on its own first frame); describe that one rather than wait for the next move.
  if (MainMenuLevelIcon* current = icons->Selected()) OnLevelSelectedEvent(current);
}

void MainMenuLevelInfoPanel::OnDestroy() {
  click_.Reset();
  availability_.Reset();
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

void MainMenuLevelInfoPanel::OnLevelSelectedEvent(MainMenuLevelIcon* icon) {
  TweenManager& tweens = engine().tweens();
  transform().SetLocalScale({1, 1});
  // Ends the previous wobble before the next begins, so that quick moves over the map do not leave
  // two tweens driving the same scale.
  tweens.Finish(animWoobleId);
  animWoobleId = tweens.Scale(&gameObject(), {1.025f, 1.025f}, 0.3f).SetEase(Ease::Wobble).Id();
  // Dropped before selected_ changes, or the level left behind could still rebuild the panel.
  availability_.Reset();
  selected_ = icon;
  if (!icon) {
    ConfigPanel();
    HidePanel();
    return;
  }
  availability_ = Connection(LEVEL::GetLevelData(icon->levelNumber).OnAvailabilityChanged,
                             [this](bool available) { RebuildUI(available); });
  ConfigPanel();
  ShowPanel();
}

void MainMenuLevelInfoPanel::RebuildUI(bool) { ConfigPanel(); }

void MainMenuLevelInfoPanel::ConfigPanel() {
  // Done before the null check, so with no icon selected the button loses its handler and a press
  // while the panel shrinks does nothing.
  click_.Reset();
  const MainMenuLevelIcon* icon = selected_.Get();
  if (!icon) return;
  Engine& e = engine();
  const int n = icon->levelNumber;
  const LevelData& record = LEVEL::GetLevelData(n);
  if (Text* title = titleTxt.Get()) title->SetText("Level " + std::to_string(n));
  if (Text* description = descriptionTxt.Get())
    description->SetText(FakeDB::IsLevelWinned(e, n) ? "Best time " + InfoPanelTimeText(record.BestTime(e))
                                                     : "Best time --:--");
  // Decides both the caption and the action below: a SOFT_UNLOCK level priced at 50 and not yet
  // bought reads "Unlock With 50 Diamonds", any other reads "Play".
  const bool buy = record.lockType == LevelLockType::SOFT_UNLOCK && !record.DiamondUnlocked(e);
  if (Text* label = btnText.Get())
    label->SetText(buy ? "Unlock With " + std::to_string(record.diamondPrice) + " Diamonds" : "Play");
  if (Button* b = btn.Get())
    click_ = Connection(b->onClick, [this, buy] { buy ? BtnClickUnlockWithDiamond() : BtnClickPlay(); });
}

void MainMenuLevelInfoPanel::ShowPanel() {
  if (RectTransform* panel = panelRectT.Get())
    engine().tweens().Scale(&panel->gameObject(), {1, 1}, 0.15f).SetEase(Ease::EaseOutQuad);
}

void MainMenuLevelInfoPanel::HidePanel() {
  if (RectTransform* panel = panelRectT.Get())
    engine().tweens().Scale(&panel->gameObject(), {0, 0}, 0.15f).SetEase(Ease::EaseOutQuad);
}

void MainMenuLevelInfoPanel::BtnClickPlay() {
  const MainMenuLevelIcon* icon = selected_.Get();
  if (!icon) return;
  if (MainMenuCanvas* canvas = MainMenuCanvas::InstanceOrNull()) canvas->ShowLevelTransitionEffect();
  // Taken now, so a selection made in the half second before loading does not change which level
  // starts.
  const int n = icon->levelNumber;
  Invoke([this, n] { LEVEL::LoadLevel(engine(), n); }, 0.5);
}

void MainMenuLevelInfoPanel::BtnClickUnlockWithDiamond() {
  const MainMenuLevelIcon* icon = selected_.Get();
  if (!icon) return;
  Engine& e = engine();
  const int balance = EncryptedPrefs::GetInt(e, StoreKeys::kDiamonds, kDiamondsError);
  const int after = LEVEL::GetLevelData(icon->levelNumber).BuyWithDiamonds(e, balance);
  // BuyWithDiamonds hands back the balance that is left; when it equals the old one, the stored
  // value is not rewritten.
  if (after != balance) EncryptedPrefs::SetInt(e, StoreKeys::kDiamonds, after);
}

}  // namespace gyre
