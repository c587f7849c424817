/*
 * Encodes a list of numbered level results to bytes, decodes them and compares each field, so a
 * field added to the result but not to the codec shows up here once a value is set for it. Damaged
 * messages must make the decoder return false.
 */
#include "app/level_run_codec.h"

#include <gtest/gtest.h>

namespace gyre {
namespace {

TEST(LevelRunCodecTest, ResultsComeBackFieldForFieldAndACutMessageIsRefused) {
  LevelRunResult lost;
  lost.outcome = LevelOutcome::Timeout;
  lost.frames = 4321;
  lost.progress = {.won = false, .entries = 3, .heldOrdem = 7};
  lost.heldFrame = 4300;
  lost.heldBySwing = true;
  lost.unentered = {{.chunk = 2, .chunkName = "Chunk (44)(Clone)", .name = "Loop (1)", .x = 12.345f, .y = -3.5f, .entries = 2, .ordem = 7},
                    {.chunk = -1, .chunkName = "", .name = "Loop", .x = 0, .y = 1, .entries = 1}};
  LevelRunResult won;
  won.outcome = LevelOutcome::Won;
  won.levelTime = 41;
  won.levelScore = 950;
  won.progress.won = true;
  LevelRunResult failed;
  failed.error = "the process playing this try failed: signal 11";
  // The try numbers 5, 0 and 9 are neither sorted nor contiguous, so the numbers and their order
  // must travel in the message and cannot be rebuilt from positions.
  const TryResults results = {{5, lost}, {0, won}, {9, failed}};

  const std::string bytes = EncodeTryResults(results);
  TryResults back;
  ASSERT_TRUE(DecodeTryResults(bytes, back));
  ASSERT_EQ(back.size(), results.size());
  for (size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(back[i].first, results[i].first);
    EXPECT_TRUE(back[i].second == results[i].second) << i;
  }
  // A message cut anywhere, or with bytes left over, does not read back.
  for (size_t cut : {bytes.size() - 1, bytes.size() - 20, bytes.size() / 2}) {
    TryResults part;
    EXPECT_FALSE(DecodeTryResults(std::string_view(bytes).substr(0, cut), part)) << cut;
  }
  TryResults extra;
  EXPECT_FALSE(DecodeTryResults(bytes + "x", extra));
}

}  // namespace
}  // namespace gyre
