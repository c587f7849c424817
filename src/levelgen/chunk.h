#pragma once
// Chunk: a ready-made level piece. For now what the endless statistics read: the flag the ball
// sets when it passes through a placed chunk, the last chunk it entered, and the catalogue
// lookups, which find no templates until the chunk catalogue ships. The chunks of an engine
// record an ended endless attempt when the game manager asks (GameEvents::RecordChunkStatistics)
// and send their fail rates when the countdown runs out (GameEvents::SendChunkStatistics). A
// visit marker inside a chunk (PlayerWasHereTeller) tells it the ball passed
// (GameEvents::PlayerWasHere).
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class Engine;

class Chunk : public Component {
 public:
  /// The ball has been inside this placed chunk; only ever set.
  bool playerWasHere = false;
  /// The placed chunk the ball entered last; none once that chunk is gone (the engine's level
  /// session keeps it).
  static Ref<Chunk>& lastChunkPlayerWasIn(Engine& engine);

  /// Every chunk template of the catalogue, in loader order (none yet).
  static const std::vector<Chunk*>& GetAllFreeChunksPrefab();
  /// The template with that chunk number, or nullptr (always nullptr until the catalogue ships).
  static Chunk* GetChunkByChunkNumber(int chunkNumber);
  /// The chunk templates named by the level's chunk pool, in order; numbers without one skipped.
  static std::vector<Chunk*> GetLevelChunkPool(int levelNumber);

  /// Records an ended endless attempt for every placed chunk the ball passed: a success for each
  /// but the last one entered, which records the outcome (`win`).
  static void RecordAttempt(Engine& engine, bool win);
  /// Sends "chunk_fail_rate" for every chunk template with more than 5 records, then clears
  /// their record counts.
  static void SendFailRates(Engine& engine);

  void Awake() override;
};

}  // namespace gyre
