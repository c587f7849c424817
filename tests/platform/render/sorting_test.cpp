/*
 * Pins the back-to-front order of 2D renderers and how sorting layer names become ranks. The
 * fixture tests add renderers in a scrambled order, then read the draw list back from the render
 * system, so that list alone decides the outcome. The last test asks for the ranks directly, with
 * no scene.
 */
#include "platform/render/sorting_layers.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace gyre {
namespace {

TEST_F(HeadlessRenderFixture, DrawOrderIsLayerThenOrderThenDepthThenEnableOrder) {
  struct Spec {
    const char* name;
    const char* layer;
    int order;
    float z;
  };
  const Spec specs[] = {
      {"front", "Foreground", 0, 0},   {"near", "Default", 0, 0},   {"far", "Default", 0, 5},
      {"ontop", "Default", 3, 9},      {"sky", "Background", 9, 0}, {"tie1", "Default", 1, 0},
      {"tie2", "Default", 1, 0},
  };
  for (const Spec& s : specs) {
    auto* r = Add<SpriteRenderer>(s.name, {}, s.z);
    r->sortingLayerName = s.layer;
    r->sortingOrder = s.order;
  }
  std::vector<std::string> order;
  for (Renderer2D* r : render->SortedRenderers()) order.push_back(r->gameObject().name());
  // Layer beats order: sky has order 9 yet comes first. Order beats depth: ontop at z 9 still
  // follows near at z 0. Within one order the larger z is further back, so far (5) precedes near
  // (0), and the two ties keep the order they were added in.
  EXPECT_EQ(order, (std::vector<std::string>{"sky", "far", "near", "tie1", "tie2", "ontop", "front"}));
}

TEST_F(HeadlessRenderFixture, DisabledRenderersLeaveTheDrawList) {
  auto* a = Add<SpriteRenderer>("a");
  auto* b = Add<SpriteRenderer>("b");
  a->SetEnabled(false);
  EXPECT_EQ(render->SortedRenderers(), (std::vector<Renderer2D*>{b}));
  b->gameObject().SetActive(false);
  EXPECT_TRUE(render->SortedRenderers().empty());
  a->SetEnabled(true);
  EXPECT_EQ(render->SortedRenderers(), (std::vector<Renderer2D*>{a}));
}

TEST_F(HeadlessRenderFixture, UnknownLayerDrawsAsDefaultWithOneWarning) {
  LogCapture log;
  auto* r = Add<SpriteRenderer>("odd");
  r->sortingLayerName = "Nope";
  EXPECT_EQ(r->sortingLayerRank(), SortingLayerRank("Default"));
  // Asked a second time so that the count of one below proves the warning is not repeated per
  // lookup.
  EXPECT_EQ(r->sortingLayerRank(), SortingLayerRank("Default"));
  int warnings = 0;
  for (const auto& l : log.Lines()) warnings += l.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(log.Contains("Unknown sorting layer \"Nope\""));
}

TEST(SortingLayers, BackToFront) {
  EXPECT_LT(SortingLayerRank("Background"), SortingLayerRank("Default"));
  EXPECT_LT(SortingLayerRank("Default"), SortingLayerRank("Foreground"));
  EXPECT_EQ(SortingLayerRank("whatever"), SortingLayerRank("Default"));
}

}  // namespace
}  // namespace gyre
