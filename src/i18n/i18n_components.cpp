/*
 * Gives the registry each text component's type together with pointers to the members that content
 * can name. Each string is a key of its own, so renaming a C++ member does not change the name
 * content uses.
 */
#include "i18n/i18n_components.h"

#include "i18n/font_size_group.h"
#include "i18n/string_loader.h"
#include "i18n/text_group.h"
#include "platform/field_codec.h"
#include "platform/registry.h"
#include "platform/ui/text.h"

namespace gyre {

void RegisterI18nComponents(ComponentRegistry& registry) {
  // The cast below picks the UpdateText overload without arguments; the bare name would be
  // ambiguous.
  registry.Add<StringLoader>("StringLoader")
      .Field("stringId", &StringLoader::stringId)
      .Field("autoupdate", &StringLoader::autoupdate)
      .Field("ignoreFontUpdateIfLatim", &StringLoader::ignoreFontUpdateIfLatim)
      .Field("target", &StringLoader::target)
      .Method("UpdateText", static_cast<void (StringLoader::*)()>(&StringLoader::UpdateText));
  registry.Add<FontSizeGroup>("FontSizeGroup").Field("elements", &FontSizeGroup::elements);
  registry.Add<TextGroup>("TextGroup")
      .Field("members", &TextGroup::members)
      .Field("sameFontSize", &TextGroup::sameFontSize)
      .Field("maxFontSize", &TextGroup::maxFontSize)
      .Field("minFontSize", &TextGroup::minFontSize);
}

}  // namespace gyre
