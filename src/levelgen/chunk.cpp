/*
 * Covers template lookup, visit statistics for endless attempts, and the choice of the next
 * chunk's direction and origin. A visit marker sets its chunk's flag and the session's
 * last-entered reference, and RecordAttempt later reads both to decide who gets which outcome. The
 * first chunk to wake also hooks the session-wide statistics requests. The placement methods draw
 * from SharedRandom, so the number and order of their draws affect everything generated
 * afterwards.
 */
#include "levelgen/chunk.h"

#include <algorithm>
#include <cmath>

#include "core/chunk_stats_data.h"
#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "core/level_session.h"
#include "levelgen/chunk_catalogue.h"
#include "platform/engine.h"
#include "platform/field_codec.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/box_collider2d.h"
#include "platform/random.h"
#include "platform/transform.h"

namespace gyre {

const std::vector<Chunk::MecType>& Chunk::AllMecTypes() { return gyre::AllMecTypes(); }

const char* Chunk::MecTypeName(MecType type) { return gyre::MecTypeName(type); }

const char* Chunk::DirName(Dir dir) {
  switch (dir) {
    case Dir::UP: return "UP";
    case Dir::DOWN: return "DOWN";
    case Dir::LEFT: return "LEFT";
    case Dir::RIGHT: return "RIGHT";
  }
  return "RIGHT";
}

void Chunk::RegisterEnums() {
  std::vector<std::pair<std::string, MecType>> types;
  for (MecType t : AllMecTypes()) types.emplace_back(MecTypeName(t), t);
  RegisterEnum<MecType>(std::move(types));
  RegisterEnum<Dir>({{"UP", Dir::UP}, {"DOWN", Dir::DOWN}, {"LEFT", Dir::LEFT}, {"RIGHT", Dir::RIGHT}});
}

// --- Catalogue -----------------------------------------------------------------------------------

namespace {
const ChunkCatalogue& CatalogueOf(const Engine& engine) {
  // Without a content library the lookups use the empty catalogue, so callers need no null check
  // of their own.
  ContentLibrary* content = engine.content();
  return content ? ChunkCatalogue::Of(*content) : ChunkCatalogue::Empty();
}
}  // namespace

const std::vector<const ChunkTemplate*>& Chunk::GetAllFreeChunksPrefab(const Engine& engine) {
  return CatalogueOf(engine).All();
}

const ChunkTemplate* Chunk::GetChunkByChunkNumber(const Engine& engine, int chunkNumber) {
  return CatalogueOf(engine).ByNumber(chunkNumber);
}

std::vector<const ChunkTemplate*> Chunk::GetLevelChunkPool(const Engine& engine, int levelNumber) {
  std::vector<const ChunkTemplate*> pool;
  const LevelData& record = LEVEL::GetLevelData(levelNumber);
  if (!record.chunkPool) return pool;
  for (int number : *record.chunkPool)
    if (const ChunkTemplate* chunk = GetChunkByChunkNumber(engine, number)) pool.push_back(chunk);
  return pool;
}

// --- Endless statistics ----------------------------------------------------------------------------

namespace {

constexpr int kChunkStatsMinRecords = 5;

// The chunks' part of the level session: the last chunk entered, and the statistics requests
// of the game manager, heard once per engine whatever the number of chunks.
struct ChunkSession {
  Ref<Chunk> lastChunkPlayerWasIn;
  Connection record, send;
};

void Record(Engine& engine, const std::string& name, bool success) {
  ChunkStatsData record = FakeDB::ChunkStats::GetChunkStatsDataByChunkName(engine, name);
  (success ? record.success : record.fail) += 1;
  // Counts records since the last report, while success and fail are running totals that
  // SendFailRates leaves alone.
  record.regCount += 1;
  FakeDB::ChunkStats::Save(engine, record);
}

}  // namespace

Ref<Chunk>& Chunk::lastChunkPlayerWasIn(Engine& engine) {
  return LevelSession::Of(engine).Get<ChunkSession>().lastChunkPlayerWasIn;
}

// If the ball passed A, B and then C and lost there, A and B each record a success and C a fail.
// Skipping the last chunk in the loop keeps it from being recorded twice. Records are keyed by
// object name, so placed chunks that share a name add to the same record.
void Chunk::RecordAttempt(Engine& engine, bool win) {
  Chunk* last = lastChunkPlayerWasIn(engine).Get();
  for (Chunk* chunk : engine.FindObjectsOfType<Chunk>(true)) {
    if (!chunk->playerWasHere || chunk == last) continue;
    Record(engine, chunk->gameObject().name(), true);
  }
  if (last) Record(engine, last->gameObject().name(), win);
}

void Chunk::SendFailRates(Engine& engine) {
  for (const ChunkTemplate* chunkTemplate : GetAllFreeChunksPrefab(engine)) {
    ChunkStatsData record = FakeDB::ChunkStats::GetChunkStatsDataByChunkName(engine, chunkTemplate->name);
    // A count of 5 still waits; the sixth record makes the chunk due.
    if (record.regCount <= kChunkStatsMinRecords) continue;
    // Record raises regCount together with success or fail, so counts it built past the threshold
    // give a divisor above zero. With 3 fails and 9 successes the rate is 0.25.
    const float failRate = static_cast<float>(record.fail) / static_cast<float>(record.fail + record.success);
    SendGameplayEvent(engine, "chunk_fail_rate", {{"chunk", record.chunkName}, {"fail_rate", failRate}});
    record.regCount = 0;
    FakeDB::ChunkStats::Save(engine, record);
  }
}

void Chunk::Awake() {
  // The ball passing a visit marker inside this chunk (the marker's nearest chunk above it).
  Listen(GameEvents::Of(engine()).PlayerWasHere, [this](GameObject* marker) {
    if (!marker || marker->GetComponentInParent<Chunk>() != this) return;
    playerWasHere = true;
    lastChunkPlayerWasIn(engine()) = Ref<Chunk>(this);
  });
  ChunkSession& session = LevelSession::Of(engine()).Get<ChunkSession>();
  // Later chunks of the session stop here; a connection for each chunk would record the same
  // attempt several times.
  if (session.record.Connected()) return;
  // The handlers capture the engine rather than this, so they do not depend on the chunk that
  // happened to install them.
  Engine& e = engine();
  GameEvents& events = GameEvents::Of(e);
  session.record = Connection(events.RecordChunkStatistics, [&e](bool win) { RecordAttempt(e, win); });
  session.send = Connection(events.SendChunkStatistics, [&e] { SendFailRates(e); });
}

// --- Placement rules -----------------------------------------------------------------------------

Chunk::Dir Chunk::GetRandomAllowedDir() const {
  // UP is not followed by DOWN, nor DOWN by UP, so the path does not turn straight back on itself.
  // The order within each list matters too, since the draw below is an index into it.
  std::vector<Dir> candidates;
  switch (dir) {
    case Dir::UP: candidates = {Dir::UP, Dir::RIGHT}; break;
    case Dir::DOWN: candidates = {Dir::DOWN, Dir::RIGHT}; break;
    case Dir::LEFT:
      Log::Error(gameObject().name() + " left?");
      candidates = {Dir::UP, Dir::DOWN};
      break;
    case Dir::RIGHT: candidates = {Dir::RIGHT, Dir::UP, Dir::DOWN}; break;
  }
  return candidates[static_cast<size_t>(SharedRandom::Range(0, static_cast<int>(candidates.size())))];
}

std::optional<Rect> Chunk::NextChunkAreaBounds() const {
  const BoxCollider2D* area = nextChunkArea.Get();
  if (!area) return std::nullopt;
  const Transform& t = area->transform();
  const Vec2 scale = t.lossyScale();
  // The absolute value keeps the size positive under a mirrored scale, while the offset below
  // keeps the sign so the centre moves to the mirrored side. Size 4 by 2, offset (1, 0), scale
  // (-2, 1) and position (10, 5) give centre (8, 5) and a rectangle from (4, 4) measuring 8 by 2.
  const Vec2 size{std::abs(area->size().x * scale.x), std::abs(area->size().y * scale.y)};
  const Vec2 centre = t.position() + Vec2{area->offset().x * scale.x, area->offset().y * scale.y};
  return Rect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

Vec2 Chunk::GetValidPositionForNextChunk(Dir next) const {
  if (std::optional<Rect> box = NextChunkAreaBounds()) {
    const float x = SharedRandom::Range(box->x, box->x + box->w);
    const float y = SharedRandom::Range(box->y, box->y + box->h);
    (void)SharedRandom::Range(0.0f, 0.0f);  // the box's depth: drawn too, so the sequence keeps its length
    // The closest point of the rectangle to the drawn point (the point itself, as it lies inside).
    return {std::clamp(x, box->x, box->x + box->w), std::clamp(y, box->y, box->y + box->h)};
  }
  // The distance is drawn before the direction; swapping the two would change the layout a given
  // random sequence produces.
  const float r = SharedRandom::Range(9.0f, 13.0f);
  Vec2 v = SharedRandom::InsideUnitCircle().Normalized();
  const float ax = std::abs(v.x), ay = std::abs(v.y);
  auto pair = [&](Dir a, Dir b) { return dir == a && next == b; };
  // Mirrors the drawn direction into the quadrant between the two headings without drawing again.
  // For UP then RIGHT, (-0.6, 0.8) becomes (0.6, 0.8), and a distance of 10 puts the origin 6
  // right of and 8 above the exit.
  if (pair(Dir::UP, Dir::RIGHT) || pair(Dir::RIGHT, Dir::UP)) v = {ax, ay};
  else if (pair(Dir::UP, Dir::LEFT) || pair(Dir::LEFT, Dir::UP)) v = {-ax, ay};
  else if (pair(Dir::DOWN, Dir::RIGHT) || pair(Dir::RIGHT, Dir::DOWN)) v = {ax, -ay};
  else if (pair(Dir::DOWN, Dir::LEFT) || pair(Dir::LEFT, Dir::DOWN)) v = {-ax, -ay};
  const GameObject* exit = lastElement.Get();
  const Vec2 from = exit ? exit->transform().position() : transform().position();
  if (!exit) Log::Error(gameObject().name() + " has no lastElement; the next chunk starts from its origin");
  return from + v * r;
}

}  // namespace gyre
