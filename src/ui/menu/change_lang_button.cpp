/*
 * Steps through a fixed list of language codes and saves the one reached. Clicks and pushes of the
 * axis both end in Store, which writes the code through FakeDB and then keeps its index. The index
 * also follows FakeDB's change event, so the next step starts from the language really in use.
 */
#include "ui/menu/change_lang_button.h"

#include <algorithm>
#include <cstdlib>

#include "core/fake_db.h"
#include "core/game_events.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"

namespace gyre {

void ChangeLangButton::Awake() {
  const std::string stored = FakeDB::Linguagem(engine());
  auto it = std::find(linguas.begin(), linguas.end(), stored);
  currentLangIndex = it == linguas.end() ? -1 : static_cast<int>(it - linguas.begin());
  if (!btn) btn = gameObject().GetComponent<Button>();
  if (Button* b = btn.Get()) Listen(b->onClick, [this] { ChangeNextLanguage(); });
  // Another language button, or a deletion of all progress, may change the language too.
  Listen(FakeDB::OnLinguagemChanged, [this](const std::string& code) {
    auto found = std::find(linguas.begin(), linguas.end(), code);
    currentLangIndex = found == linguas.end() ? -1 : static_cast<int>(found - linguas.begin());
  });
}

int ChangeLangButton::Step(int index, int step, int n) {
  // From outside the list (−1) the next is the first and the previous the one before the last.
  int i = (index + step) % n;
  // The remainder keeps the sign in C++, so a step back from 0 among 10 arrives as -1; it becomes
  // (-2 % 10) + 11 = 9, the last index. n must not be 0, which the callers ensure by checking for
  // an empty list.
  if (i < 0) i = ((i - 1) % n) + n + 1;
  return std::abs(i) % n;
}

void ChangeLangButton::Store(int index) {
  if (linguas.empty()) return;
  FakeDB::SetLinguagem(engine(), linguas[static_cast<size_t>(index)]);
  currentLangIndex = index;
}

void ChangeLangButton::ChangeNextLanguage() {
  PlayGameSound(engine(), GameSound::Select0);
  if (!linguas.empty()) Store(Step(currentLangIndex, 1, static_cast<int>(linguas.size())));
}

void ChangeLangButton::ChangePrevLanguage() {
  PlayGameSound(engine(), GameSound::Select0);
  if (!linguas.empty()) Store(Step(currentLangIndex, -1, static_cast<int>(linguas.size())));
}

void ChangeLangButton::Update() {
  const InputSystem* input = InputSystem::Of(engine());
  // The cast drops the fraction, so a push of 0.6 counts as 0 and only a full one steps. An
  // unselected button reads 0 too, which also resets lastHor.
  const int hor = input && selected ? static_cast<int>(input->GetAxisRaw("Horizontal")) : 0;
  if (hor != lastHor) {
    if (hor > 0) ChangeNextLanguage();
    else if (hor < 0) ChangePrevLanguage();
  }
  lastHor = hor;
}

}  // namespace gyre
