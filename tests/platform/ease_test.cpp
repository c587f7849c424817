/*
 * Checks the easing curves against formulas computed separately in double precision, then against
 * properties such as end values, clamping and overshoot. Wobble has no closed form here, so it is
 * pinned by the points it must pass through and by limits on its step and height between them.
 */
#include "platform/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace gyre {
namespace {

// Closed forms, written out independently of the implementation (double precision).
double InOutBack(double t) {
  const double c = 1.70158 * 1.525;
  // Both halves meet at 0.5: the first tends to ((c + 1) - c) / 2 and the second gives (-(c + 1) +
  // c + 2) / 2, each 0.5.
  return t < 0.5 ? std::pow(2 * t, 2) * ((c + 1) * 2 * t - c) / 2
                 : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}
double SpringForm(double t) {
  // At t = 0 the sine and t are both 0, and at t = 1 the power term vanishes and the last factor
  // is 1, so the curve runs from 0 to 1.
  return (std::sin(t * M_PI * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
}

TEST(EaseTest, EveryCurveMatchesItsClosedFormAtSamplePoints) {
  struct Case {
    Ease ease;
    std::function<double(double)> form;
  };
  const std::vector<Case> cases = {
      {Ease::Linear, [](double t) { return t; }},
      {Ease::EaseInQuad, [](double t) { return t * t; }},
      {Ease::EaseOutQuad, [](double t) { return t * (2 - t); }},
      {Ease::EaseInOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
      {Ease::EaseInQuint, [](double t) { return std::pow(t, 5); }},
      {Ease::EaseOutQuint, [](double t) { return 1 + std::pow(t - 1, 5); }},
      {Ease::EaseInOutQuint, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 + 16 * std::pow(t - 1, 5); }},
      {Ease::EaseOutBack, [](double t) { return 1 + 2.70158 * std::pow(t - 1, 3) + 1.70158 * std::pow(t - 1, 2); }},
      {Ease::EaseInOutBack, InOutBack},
      {Ease::Spring, SpringForm},
  };
  // These sample points are exact in binary, so the cast to float loses nothing and the tolerance
  // covers the curve's own arithmetic alone.
  for (const Case& c : cases)
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
      EXPECT_NEAR(Evaluate(c.ease, static_cast<float>(t)), c.form(t), 1e-5)
          << "ease " << static_cast<int>(c.ease) << " at " << t;
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndClampProgress) {
  // Wobble's value is the loop's upper bound, so a curve numbered after it would not be covered
  // here.
  for (int e = 0; e <= static_cast<int>(Ease::Wobble); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0) << e;
    EXPECT_FLOAT_EQ(Evaluate(ease, -0.5f), 0) << e;
    EXPECT_NEAR(Evaluate(ease, 1.5f), Evaluate(ease, 1), 1e-7) << e;
    // Wobble returns to 0 at the end instead of reaching 1.
    if (ease != Ease::Wobble) {
      EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6) << e;
    }
  }
}

TEST(EaseTest, BackCurvesOvershoot) {
  EXPECT_GT(Evaluate(Ease::EaseOutBack, 0.7f), 1.05f);
  // By the closed form, t = 0.1 gives 0.04 * (3.595 * 0.2 - 2.595) / 2, about -0.038: the curve
  // first backs away from its goal.
  EXPECT_LT(Evaluate(Ease::EaseInOutBack, 0.1f), 0.0f);
  EXPECT_GT(Evaluate(Ease::EaseInOutBack, 0.9f), 1.0f);
  EXPECT_GT(Evaluate(Ease::Spring, 0.6f), 1.0f);
}

TEST(EaseTest, WobblePassesThroughItsPointsAndEndsAtItsStart) {
  const std::vector<std::pair<float, float>> points = {
      {0.0f, 0.0f},        {0.0805439f, 1.0f}, {0.315324f, -0.75f}, {0.561411f, 0.5f},
      {0.75f, -0.25f},     {0.90869f, 0.136161f}, {1.0f, 0.0f}};
  for (auto [t, v] : points) EXPECT_NEAR(Evaluate(Ease::Wobble, t), v, 1e-5) << "at " << t;
  EXPECT_FLOAT_EQ(Evaluate(Ease::Wobble, 1), 0);
}

TEST(EaseTest, WobbleIsSmoothAndStaysNearItsSwings) {
  // No jumps between neighbouring samples and no wild excursions between the points.
  float prev = Evaluate(Ease::Wobble, 0);
  for (int i = 1; i <= 1000; ++i) {
    const float v = Evaluate(Ease::Wobble, i / 1000.0f);
    // The steepest stretch between the points climbs from 0 to 1 in about 0.08, an average of some
    // 0.012 per sample, so 0.03 leaves room for the curve's bends but not for a jump.
    EXPECT_LT(std::fabs(v - prev), 0.03f) << "at " << i;
    EXPECT_LT(std::fabs(v), 1.2f) << "at " << i;
    prev = v;
  }
}

TEST(EaseTest, NamesRoundTrip) {
  bool known = false;
  EXPECT_EQ(EaseFromName("EaseOutBack", &known), Ease::EaseOutBack);
  EXPECT_TRUE(known);
  EXPECT_EQ(EaseFromName("Wobble", &known), Ease::Wobble);
  // Linear is also a real curve, so the returned value alone does not show that the name was
  // unknown; the flag does.
  EXPECT_EQ(EaseFromName("bogus", &known), Ease::Linear);
  EXPECT_FALSE(known);
}

}  // namespace
}  // namespace gyre
