/*
 * Drives sliders, a toggle, a scrollbar and a text field with simulated mouse, key and text input
 * and checks the values, notifications and visuals that result. Each test builds its own headless
 * fixture and centres the widget on the 1280 by 720 screen, so window position (640, 360) is its
 * middle. Input events need a frame before their effect is checked, while setters called directly
 * are checked at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/input_field.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_fixture.h"

namespace gyre {
namespace {

using testing::UiFixture;

struct SliderCase {
  bool wholeNumbers;
  float pressX;  // window x of the press on a 400-wide slider centred at 640 (440 … 840)
  float expected;
};

TEST(SliderWidget, PointerSetsTheValueInBothModes) {
  // With a range of 0 to 10, each 40 pixels are one unit: 655 gives 5.375 and rounds to 5, 665
  // gives 5.625 and rounds to 6.
  const std::vector<SliderCase> cases = {
      {true, 440, 0}, {true, 640, 5}, {true, 655, 5}, {true, 665, 6}, {true, 838, 10},
      {false, 540, 2.5f}, {false, 840, 10},
  };
  for (const SliderCase& c : cases) {
    UiFixture f;
    auto* slider = f.Box<Slider>("Slider", {0, 0}, {400, 40});
    slider->maxValue = 10;
    slider->wholeNumbers = c.wholeNumbers;
    std::vector<float> changes;
    slider->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
    f.Click({c.pressX, 360});
    EXPECT_NEAR(slider->Value(), c.expected, 1e-4f) << "x " << c.pressX << " whole " << c.wholeNumbers;
    // A press and release must notify once, not twice. A result of 0 may equal the starting value,
    // so no count is demanded there.
    if (c.expected != 0) {
      EXPECT_EQ(changes.size(), 1u);
    }
  }
}

TEST(SliderWidget, WholeNumbersRoundAndKeysStepByOne) {
  UiFixture f;
  auto* slider = f.Box<Slider>("Slider", {0, 0}, {400, 40});
  RectTransform* fill = f.Node("Fill", slider->gameObject().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0, 0},
                               {0, 0});
  slider->fillRect = fill;
  slider->minValue = 1;
  slider->maxValue = 5;
  slider->wholeNumbers = true;
  slider->SetValue(2.6f);
  EXPECT_EQ(slider->Value(), 3);
  // The fill ends at the value's share of the range: (3 - 1) / (5 - 1) = 0.5.
  EXPECT_NEAR(fill->anchorMax.x, 0.5f, 1e-6f);
  // Arrow keys act on the selected widget, so this must come before the taps.
  slider->Select();
  f.Tap(SDLK_RIGHT);
  EXPECT_EQ(slider->Value(), 4);
  f.Tap(SDLK_RIGHT);
  f.Tap(SDLK_RIGHT);
  EXPECT_EQ(slider->Value(), 5);  // clamped at the maximum
  f.Tap(SDLK_LEFT);
  EXPECT_EQ(slider->Value(), 4);
  slider->SetValue(-100);
  EXPECT_EQ(slider->Value(), 1);
}

TEST(SliderWidget, DragFollowsThePointer) {
  UiFixture f;
  auto* slider = f.Box<Slider>("Slider", {0, 0}, {400, 40});
  f.MouseMove({440, 360});
  f.MouseButton({440, 360}, true);
  f.Frames();
  EXPECT_NEAR(slider->Value(), 0, 1e-6f);
  // 300 of the 400 pixels from the left edge give 0.75 of the default range.
  f.MouseMove({740, 360});
  f.Frames();
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  f.MouseButton({740, 360}, false);
  f.Frames();
  // Back at the left end, a drag still in progress would pull the value to 0.
  f.MouseMove({440, 360});
  f.Frames();
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);  // released: no more dragging
}

TEST(ToggleWidget, ClickFlipsAndShowsTheMark) {
  UiFixture f;
  auto* toggle = f.Box<Toggle>("Toggle", {0, 0}, {60, 60});
  RectTransform* markRect = f.Node("Mark", toggle->gameObject().GetComponent<RectTransform>(), {0, 0}, {1, 1},
                                   {0, 0}, {-10, -10});
  auto* mark = markRect->gameObject().AddComponent<Image>();
  toggle->graphic = mark;
  // Fixes the starting state before anyone listens, so the list holds just the changes made by the
  // two clicks.
  toggle->SetIsOnWithoutNotify(false);
  std::vector<bool> changes;
  toggle->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
  f.Click({640, 360});
  f.Click({640, 360});
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_FALSE(mark->enabled());
  toggle->SetIsOn(true);
  EXPECT_TRUE(mark->enabled());
}

TEST(ScrollbarWidget, ValueIsClampedAndPlacesTheHandle) {
  UiFixture f;
  auto* bar = f.Box<Scrollbar>("Bar", {0, 0}, {20, 400});
  RectTransform* handle = f.Node("Handle", bar->gameObject().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0, 0},
                                 {0, 0});
  bar->handleRect = handle;
  bar->SetSize(0.25f);
  bar->SetValue(2);
  EXPECT_EQ(bar->value, 1);
  // At value 1 a handle of size 0.25 starts at 1 × (1 - 0.25) = 0.75 and reaches the end of the
  // track.
  EXPECT_NEAR(handle->anchorMin.y, 0.75f, 1e-6f);
  EXPECT_NEAR(handle->anchorMax.y, 1.0f, 1e-6f);
  // Pressing the track's middle centres the handle there.
  f.Click({640, 360});
  // Centred on 0.5, the handle starts at 0.375, which is half of its 0.75 travel.
  EXPECT_NEAR(bar->value, 0.5f, 1e-3f);
}

TEST(InputFieldWidget, TypingBackspaceCaretAndEndEdit) {
  UiFixture f;
  auto* field = f.Box<InputField>("Field", {0, 0}, {400, 60});
  RectTransform* label = f.Node("Label", field->gameObject().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0, 0},
                                {0, 0});
  auto* text = label->gameObject().AddComponent<Text>();
  field->textComponent = text;
  field->characterLimit = 8;
  std::vector<std::string> ended;
  field->onEndEdit.Subscribe([&](const std::string& s) { ended.push_back(s); });

  f.ui->QueueTextInput("ignored");  // typed while nothing is focused
  // This frame passes without focus, so the text is gone before the click; the exact comparison
  // below would reveal any of it.
  f.Frames();
  f.Click({640, 360});
  ASSERT_TRUE(field->isFocused());
  f.ui->QueueTextInput("Привет");
  f.Frames();
  f.ui->QueueTextInput("\x01 мир!");  // control characters are dropped, the limit applies
  f.Frames();
  // The limit counts characters, not UTF-8 bytes: six letters, then the space and one more letter
  // make 8.
  EXPECT_EQ(field->text, "Привет м");
  f.Tap(SDLK_BACKSPACE);
  EXPECT_EQ(field->text, "Привет ");
  f.Tap(SDLK_LEFT);
  // The caret also counts characters: it stood at 7, after the space, and moved back one.
  EXPECT_EQ(field->caretPosition(), 6);
  f.Tap(SDLK_w);  // a letter key does not navigate while typing
  EXPECT_TRUE(field->isFocused());
  f.Tap(SDLK_RETURN);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Привет "}));
  EXPECT_EQ(text->text, "Привет ");
}

}  // namespace
}  // namespace gyre
