/*
 * Binds the level-generation component classes and their content fields to the names that scene
 * content uses. The strings are independent of the C++ identifiers, so a class or member can be
 * renamed here without touching content, while changing a string breaks the match with existing
 * content. Members left out are state that the components fill in themselves at run time.
 */
#include "levelgen/levelgen_components.h"

#include "levelgen/chunk.h"
#include "levelgen/infinity_level_generator.h"
#include "levelgen/infinity_mode_scorer.h"
#include "levelgen/my_weighted_random.h"
#include "levelgen/score_gained_txt.h"
#include "levelgen/player_was_here_teller.h"
#include "levelgen/proc_level_manager.h"
#include "platform/field_codec.h"
#include "platform/physics/box_collider2d.h"
#include "platform/registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace gyre {

void RegisterLevelgenComponents(ComponentRegistry& registry) {
  Chunk::RegisterEnums();
  registry.Add<Chunk>("Chunk")
      .Field("playerWasHere", &Chunk::playerWasHere)
      .Field("dir", &Chunk::dir)
      .Field("dificuldade", &Chunk::dificuldade)
      .Field("mecTypes", &Chunk::mecTypes)
      .Field("firstElement", &Chunk::firstElement)
      .Field("lastElement", &Chunk::lastElement)
      .Field("nextChunkArea", &Chunk::nextChunkArea);
  // Has no fields: its Chunk is looked up among the parents in Awake.
  registry.Add<PlayerWasHereTeller>("PlayerWasHereTeller");
  registry.Add<InfinityLevelGenerator>("InfinityManager")
      .Field("lastLoopChunk", &InfinityLevelGenerator::lastLoopChunk);
  // The content name differs from the class: in C++, InfinityModeScore is the separate score store
  // that this scorer calls. The entry timer, the visited set and the animation state are not
  // bound.
  registry.Add<InfinityModeScorer>("InfinityModeScore")
      .Field("scoreGainedTxtPrefab", &InfinityModeScorer::scoreGainedTxtPrefab)
      .Field("scoreText", &InfinityModeScorer::scoreText)
      .Field("bestScoreText", &InfinityModeScorer::bestScoreText)
      .Field("scoreTextCanvasGroup", &InfinityModeScorer::scoreTextCanvasGroup)
      .Field("bestScoreTextCanvasGroup", &InfinityModeScorer::bestScoreTextCanvasGroup)
      .Field("visualFeedback", &InfinityModeScorer::visualFeedback);
  registry.Add<ScoreGainedTxt>("ScoreGainedTxt")
      .Field("upSpeed", &ScoreGainedTxt::upSpeed)
      .Field("text", &ScoreGainedTxt::text);
  // chanceArray is not bound because Awake builds it from the fields below.
  registry.Add<MyWeightedRandom>("MyWeightedRandom")
      .Field("debug200tests", &MyWeightedRandom::debug200tests)
      .Field("randomDistribution", &MyWeightedRandom::randomDistribution)
      .Field("minValue", &MyWeightedRandom::minValue)
      .Field("maxValue", &MyWeightedRandom::maxValue)
      .Field("slices", &MyWeightedRandom::slices);
  registry.Add<ProcLevelManager>("ProcLevelManager").Field("lastLoopChunk", &ProcLevelManager::lastLoopChunk);
}

}  // namespace gyre
