// The shipped clips: every sound the game names is there, decodes, and meets the mix rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_clip.h"

namespace gyre {
namespace {

const char* const kOneShots[] = {
    "enterLoop", "platformCollision", "lose", "nextLevel", "startLevel", "tpEnter", "playerJump",
    "changeLevelBtnClick", "btnClick1", "enterCannon", "cannonFire1", "cannonFire2", "cannonFire3",
    "select0", "select1", "endPanelOpen", "countingScore", "notify1", "roletaPassNumberSound",
    "roletaEnd", "btnFlip", "knifePass", "knifeLine", "swingEnter", "swingExit", "morangoPick",
    "morangoPickend"};
const char* const kLoops[] = {"loopStay", "cannonStay", "swing", "wind"};

const float kMinus1dBFS = std::pow(10.0f, -1.0f / 20);

float Peak(const std::vector<float>& x) {
  float p = 0;
  for (float v : x) p = std::max(p, std::fabs(v));
  return p;
}

TEST(ShippedSounds, OneShotsAreCleanAndBelowTheCeiling) {
  for (const char* name : kOneShots) {
    SCOPED_TRACE(name);
    AudioClipPtr clip = AudioClipCache::Shared().Get(std::string("Sounds/") + name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_GT(clip->length(), 0.03);
    EXPECT_LT(clip->length(), 2.0);
    EXPECT_LE(Peak(clip->samples()), kMinus1dBFS);
    EXPECT_GT(Peak(clip->samples()), 0.05f);
    // Faded in and out: no click when it starts or stops.
    EXPECT_LT(std::fabs(clip->samples().front()), 1e-3f);
    EXPECT_LT(std::fabs(clip->samples().back()), 1e-3f);
  }
}

TEST(ShippedSounds, LoopsWrapWithoutAJump) {
  for (const char* name : kLoops) {
    SCOPED_TRACE(name);
    AudioClipPtr clip = AudioClipCache::Shared().Get(std::string("Sounds/") + name);
    ASSERT_TRUE(clip);
    const std::vector<float>& x = clip->samples();
    EXPECT_GE(clip->length(), 1.0);
    EXPECT_LE(Peak(x), kMinus1dBFS);
    // The step across the seam is no larger than the largest step inside the loop.
    float largest = 0;
    for (size_t i = 1; i < x.size(); ++i) largest = std::max(largest, std::fabs(x[i] - x[i - 1]));
    EXPECT_LE(std::fabs(x.front() - x.back()), largest);
  }
}

}  // namespace
}  // namespace gyre
