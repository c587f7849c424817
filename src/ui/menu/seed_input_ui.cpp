/*
 * Keeps the text field and the stored endless seed in step. Typed text goes through ParseSeed into
 * InfinityManager, and ShowSeed writes the stored seed back after a new one is drawn.
 */
#include "ui/menu/seed_input_ui.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "core/game_events.h"
#include "core/infinity_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

namespace gyre {

int SeedInputUI::ParseSeed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus, so the plus is removed by hand.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this test "+-5" would go on as "-5" and give 5.
    if (!text.empty() && text.front() == '-') return 0;
  }
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing characters: "12a" parses as 12 but stops before the "a", so it
  // gives 0. A number beyond 32 bits sets the error code.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return 0;
  // Negating the lowest value would overflow, so it is handled before the sign is dropped.
  if (value == std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::max();
  return value < 0 ? -value : value;
}

void SeedInputUI::Awake() {
  if (Button* b = regenSeedBtn.Get()) Listen(b->onClick, [this] { RegenerateSeed(); });
  if (InputField* f = inputField.Get()) Listen(f->onValueChanged, [this](const std::string& t) { OnTextChanged(t); });
}

void SeedInputUI::Start() {
  if (genNewSeedAtStart) InfinityManager::GenerateNewSeed(engine());
  ShowSeed();
}

void SeedInputUI::ShowSeed() {
  if (InputField* f = inputField.Get()) f->SetText(std::to_string(InfinityManager::lastSeed(engine())));
}

void SeedInputUI::OnTextChanged(std::string_view text) { InfinityManager::SetlastSeed(engine(), ParseSeed(text)); }

void SeedInputUI::RegenerateSeed() {
  PlayGameSound(engine(), GameSound::Select0);
  InfinityManager::GenerateNewSeed(engine());
  ShowSeed();
}

}  // namespace gyre
