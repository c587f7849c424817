/*
 * Decides whether the credits button exists, whether it is switched on and how its picture looks.
 * Awake first removes the button where it does not belong, then either starts a fetch or applies
 * the saved switch at once. With a fetch under way, ApplyRemoteSettings makes that choice when the
 * answer comes. Pointer and selection events all lead to SetSelected, which changes only the
 * picture and its colour.
 */
#include "ui/menu/credit_screen_btn.h"

#include "core/extended_prefs.h"
#include "core/fake_db.h"
#include "core/infinity_manager.h"
#include "core/level_catalogue.h"
#include "core/store_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/remote_config.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace gyre {
namespace {
/// The first level from which the credits can be opened.
constexpr int kCreditsFromLevel = 5;
}  // namespace

// With nothing saved yet the switch reads as off.
bool CreditScreenBtn::Heart(Engine& engine) { return ExtendedPrefs::GetBool(engine.store(), StoreKeys::kHeart, false); }
void CreditScreenBtn::SetHeart(Engine& engine, bool value) { ExtendedPrefs::SetBool(engine.store(), StoreKeys::kHeart, value); }
int CreditScreenBtn::LastCachedHeart(Engine& engine) { return engine.store().GetInt(StoreKeys::kLastCachedHeart, 0); }
void CreditScreenBtn::SetLastCachedHeart(Engine& engine, int value) {
  engine.store().SetInt(StoreKeys::kLastCachedHeart, value);
}

void CreditScreenBtn::Awake() {
  heart = Heart(engine());
  if (FakeDB::LevelTransitionActive(engine()) || !LEVEL::IsUnlocked(engine(), kCreditsFromLevel)) {
    engine().Destroy(&gameObject());
    return;
  }
  if (!btn) btn = gameObject().GetComponent<Button>();
  // Taken before any selection changes the picture, since SetSelected restores this colour on
  // deselection.
  if (const Image* img = heartImg.Get()) originalColor = img->color;
  lastCachedHeart = LastCachedHeart(engine());
  // With a last fetch at 1000, a time of 2799 is too early and 2800 is due. A store without a
  // saved time gives 0, which makes the first fetch due.
  const bool due = InfinityManager::GetQuendalTime(engine()) - lastCachedHeart >= kFetchEverySeconds;
  // A late answer finds the button gone when the menu closed first: the handle reads as none.
  Ref<CreditScreenBtn> self(this);
  const bool started = due && RemoteConfig::Fetch(engine(), [self](const RemoteSettings& answer) {
    if (CreditScreenBtn* b = self.Get()) b->ApplyRemoteSettings(answer);
  });
  // The button keeps its scene state until the answer arrives; when no fetch was due or none could
  // start, the saved value decides right away.
  if (started) return;
  if (heart) Show();
  else Hide();
}

void CreditScreenBtn::ApplyRemoteSettings(const RemoteSettings& response) {
  // Only a remote answer moves the time forward, so after any other answer the fetch is still due
  // the next time the button is created. A remote answer without "heart" is saved as off.
  if (response.fromRemote) {
    SetHeart(engine(), response.GetBool("heart", false));
    lastCachedHeart = InfinityManager::GetQuendalTime(engine());
    SetLastCachedHeart(engine(), lastCachedHeart);
  }
  heart = Heart(engine());
  if (heart) Show();
  else Hide();
}

void CreditScreenBtn::Show() {
  if (Button* b = btn.Get()) b->SetEnabled(true);
  if (GameObject* c = childEl.Get()) c->SetActive(true);
}

void CreditScreenBtn::Hide() {
  // Disables the button component and hides the child but leaves this object active, so a later
  // Show can bring both back.
  if (Button* b = btn.Get()) b->SetEnabled(false);
  if (GameObject* c = childEl.Get()) c->SetActive(false);
}

void CreditScreenBtn::SetSelected(bool value) {
  selected = value;
  if (Image* img = heartImg.Get()) {
    img->sprite = value ? heartSprite : squareSprite;
    img->color = value ? selectedColor : originalColor;
  }
}

void CreditScreenBtn::OnCurrentSelectedEvent(GameObject* element) { SetSelected(element == &gameObject()); }

}  // namespace gyre
