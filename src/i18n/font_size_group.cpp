/*
 * Measures every live element first and resizes in a second pass, because the minimum is known
 * only after the last one.
 */
#include "i18n/font_size_group.h"

#include <limits>

#include "platform/ui/text.h"

namespace gyre {

void FontSizeGroup::Start() { StartCoroutine(EqualiseAfterLayout()); }

Routine FontSizeGroup::EqualiseAfterLayout() {
  co_await NextPhysicsStep();
  Equalise();
}

void FontSizeGroup::Equalise() {
  float smallest = std::numeric_limits<float>::max();
  for (const Ref<Text>& ref : elements)
    if (Text* t = ref.Get()) {
      t->ForceMeshUpdate();
      smallest = std::min(smallest, t->fontSize);
    }
  // The starting value survives when no reference resolves to a text, for instance with empty
  // elements.
  if (smallest == std::numeric_limits<float>::max()) return;
  for (const Ref<Text>& ref : elements)
    if (Text* t = ref.Get()) {
      t->enableAutoSizing = false;
      t->SetFontSize(smallest);
    }
}

}  // namespace gyre
