#pragma once
// Chunk: a ready-made piece of level (loops and what goes round them) that the generators string
// together. Every template under "Prefabs/FreeChunks" is named "Chunk (N)" and carries a Chunk on
// its root: the direction its path runs, the mechanic types it holds, its exit element (the next
// chunk is placed relative to it) and optionally an area in which the next chunk's origin must
// lie. A template's origin is where its path begins; its camera-tracked objects are numbered from
// 0 in path order.
//
// The chunks of an engine record an ended endless attempt when the game manager asks
// (GameEvents::RecordChunkStatistics) and send their fail rates when the countdown runs out
// (GameEvents::SendChunkStatistics).
//
// Scene content: `lastElement` names an object of the template; `nextChunkArea` a BoxCollider2D
// of the template (usually disabled: only its rectangle is read).
#include <optional>
#include <string>
#include <vector>

#include "core/mec_type.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class BoxCollider2D;
class Engine;
struct ChunkTemplate;

class Chunk : public Component {
 public:
  /// Mechanic types a chunk can hold (the saved data's MecType).
  using MecType = gyre::MecType;
  /// Direction of a chunk's path; generated levels never run left.
  enum class Dir { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

  /// Every mechanic type, in declaration order.
  static const std::vector<MecType>& AllMecTypes();
  static const char* MecTypeName(MecType type);
  static const char* DirName(Dir dir);
  /// Registers the content names of MecType and Dir.
  static void RegisterEnums();

  // --- Fields (set in the template) -----------------------------------------------------------
  /// The ball has been inside this placed chunk; only ever set.
  bool playerWasHere = false;
  Dir dir = Dir::RIGHT;
  /// Difficulty rating entered on the template; nothing reads it.
  float dificuldade = 0;
  /// Mechanic types the chunk holds (may be empty: then it suits every selection).
  std::vector<MecType> mecTypes;
  /// The chunk's entry element; nothing reads it.
  Ref<GameObject> firstElement;
  /// The chunk's exit element.
  Ref<GameObject> lastElement;
  /// Area in which the next chunk's origin must lie (none: 9 to 13 units from the exit).
  Ref<BoxCollider2D> nextChunkArea;

  /// The placed chunk the ball entered last; none once that chunk is gone (the engine's level
  /// session keeps it).
  static Ref<Chunk>& lastChunkPlayerWasIn(Engine& engine);

  // --- Catalogue (loaded once per content library, on first use) ---------------------------------
  /// Every template under "Prefabs/FreeChunks" of the engine's content, in loader order.
  static const std::vector<const ChunkTemplate*>& GetAllFreeChunksPrefab(const Engine& engine);
  /// The template with that chunk number, or nullptr.
  static const ChunkTemplate* GetChunkByChunkNumber(const Engine& engine, int chunkNumber);
  /// The templates named by the level's chunk pool, in order; numbers without one skipped.
  static std::vector<const ChunkTemplate*> GetLevelChunkPool(const Engine& engine, int levelNumber);

  // --- Endless statistics --------------------------------------------------------------------
  /// Records an ended endless attempt for every placed chunk the ball passed: a success for each
  /// but the last one entered, which records the outcome (`win`).
  static void RecordAttempt(Engine& engine, bool win);
  /// Sends "chunk_fail_rate" for every chunk template with more than 5 records, then clears
  /// their record counts.
  static void SendFailRates(Engine& engine);
  void Awake() override;

  // --- Placement rules ---------------------------------------------------------------------------
  /// Direction for the chunk after this one: one integer draw from the shared generator.
  Dir GetRandomAllowedDir() const;
  /// Origin for the chunk after this one, given its direction: inside `nextChunkArea` (three
  /// float draws), else 9 to 13 units from the exit in the quadrant the two directions allow
  /// (one float draw and one unit-circle draw). Chunks may overlap: nothing placed is tested.
  Vec2 GetValidPositionForNextChunk(Dir dirNextChunk) const;
  /// The world rectangle of `nextChunkArea` (its object's rotation ignored), when there is one.
  std::optional<Rect> NextChunkAreaBounds() const;
};

}  // namespace gyre
