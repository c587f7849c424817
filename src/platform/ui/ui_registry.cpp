/*
 * Describes the UI components to a registry as names paired with member pointers.
 * RegisterUiComponents first names the enum values, then adds each component type and chains its
 * fields onto the object the add call returns. Fields common to a family come from a helper,
 * AddGraphic here or AddSelectable for the widgets, so each entry lists only what its type has
 * beyond them. A member that is not listed, such as the layout caches in Text, stays unknown to
 * the registry.
 */
#include "platform/ui/ui_registry.h"

#include "platform/field_codec.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/navigation_link.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/selectable_fields.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace gyre {
namespace {

// Adds a graphic type with the two fields graphics share and returns the handle for more. Writing
// out Color and bool leaves nothing to deduce from &T::color, whose type names the base class when
// the member is inherited.
template <typename T>
ComponentType<T> AddGraphic(ComponentRegistry& registry, std::string name) {
  return registry.Add<T>(std::move(name))
      .template Field<Color>("color", &T::color)
      .template Field<bool>("raycastTarget", &T::raycastTarget);
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
  RegisterEnum<Image::Shape>({{"Rectangle", Image::Shape::Rectangle}, {"RoundedRect", Image::Shape::RoundedRect}});
  // Values are paired by name, so the order of this list is free, unlike that of the enum itself,
  // from which Text::Draw computes row and column.
  RegisterEnum<Text::Alignment>({{"TopLeft", Text::Alignment::TopLeft},
                                 {"Top", Text::Alignment::Top},
                                 {"TopRight", Text::Alignment::TopRight},
                                 {"Left", Text::Alignment::Left},
                                 {"Center", Text::Alignment::Center},
                                 {"Right", Text::Alignment::Right},
                                 {"BottomLeft", Text::Alignment::BottomLeft},
                                 {"Bottom", Text::Alignment::Bottom},
                                 {"BottomRight", Text::Alignment::BottomRight}});
  RegisterEnum<Scrollbar::Direction>(
      {{"LeftToRight", Scrollbar::Direction::LeftToRight}, {"BottomToTop", Scrollbar::Direction::BottomToTop}});

  // Canvases draw in ascending sortingOrder, and equal values keep their registration order;
  // worldSpace switches how rectangles are turned into pixels.
  registry.Add<Canvas>("Canvas")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("worldSpace", &Canvas::worldSpace);
  // Nested groups combine on the way down: alpha 0.5 inside alpha 0.5 draws at 0.25, and one false
  // flag turns off the whole subtree unless a lower group sets ignoreParentGroups, which starts
  // afresh.
  registry.Add<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  registry.Add<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);

  AddGraphic<Image>(registry, "Image")
      .Field("sprite", &Image::sprite)
      .Field("shape", &Image::shape)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("outlineWidth", &Image::outlineWidth)
      .Field("outlineColor", &Image::outlineColor)
      .Field("fillAmount", &Image::fillAmount);
  // With enableAutoSizing on, fontSize is overwritten by the size search between fontSizeMin and
  // fontSizeMax, so a value given here lasts only while it is off.
  AddGraphic<Text>(registry, "Text")
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("enableAutoSizing", &Text::enableAutoSizing)
      .Field("fontSizeMin", &Text::fontSizeMin)
      .Field("fontSizeMax", &Text::fontSizeMax)
      .Field("alignment", &Text::alignment)
      .Field("wordWrap", &Text::wordWrap);

  AddSelectable<Selectable>(registry, "Selectable");
  AddSelectable<Button>(registry, "Button").Field("onClick", &Button::onClick);
  // A member pointer reaches isOn directly, bypassing SetIsOn: no event is raised and the mark
  // does not move. Toggle::Awake shows the mark for whatever isOn holds by then.
  AddSelectable<Toggle>(registry, "Toggle")
      .Field("isOn", &Toggle::isOn)
      .Field("graphic", &Toggle::graphic);
  // The stored value may lie outside the range, since a direct write skips the clamping and
  // rounding of SetValue; readers go through Value().
  AddSelectable<Slider>(registry, "Slider")
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect);
  AddSelectable<Scrollbar>(registry, "Scrollbar")
      .Field("direction", &Scrollbar::direction)
      .Field("value", &Scrollbar::value)
      .Field("size", &Scrollbar::size)
      .Field("handleRect", &Scrollbar::handleRect);
  AddSelectable<InputField>(registry, "InputField")
      .Field("text", &InputField::text)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder);

  registry.Add<EventSystem>("EventSystem")
      .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
      .Field("repeatDelay", &EventSystem::repeatDelay)
      .Field("inputActionsPerSecond", &EventSystem::inputActionsPerSecond)
      .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents);

  registry.Add<NavigationLink>("NavigationLink")
      .Field("from", &NavigationLink::from)
      .Field("up", &NavigationLink::up)
      .Field("down", &NavigationLink::down)
      .Field("left", &NavigationLink::left)
      .Field("right", &NavigationLink::right);
}

}  // namespace gyre
