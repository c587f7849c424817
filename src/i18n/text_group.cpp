/*
 * Awake must run before OnEnable, which applies the minimum that Awake may have lowered.
 */
#include "i18n/text_group.h"

#include <algorithm>

#include "platform/ui/text.h"

namespace gyre {

void TextGroup::Awake() {
  if (!sameFontSize) return;
  for (const Ref<Text>& ref : members)
    if (Text* t = ref.Get()) {
      maxFontSize = std::max(maxFontSize, t->fontSize);
      // With a bound of 20, members at 18 and 30 give 18.
      minFontSize = std::min(minFontSize, t->fontSize);
    }
}

void TextGroup::OnEnable() {
  if (!sameFontSize) return;
  for (const Ref<Text>& ref : members)
    if (Text* t = ref.Get()) t->SetFontSize(minFontSize);
}

}  // namespace gyre
