/*
 * Turns the templates of one content folder into records that can be filtered by direction and
 * mechanic types before anything is placed. The constructor fills the record vector first, then
 * takes pointers into it for the ordered list and the number map, so those pointers live exactly
 * as long as the catalogue. Of holds a single catalogue and replaces it when the library's serial
 * changes, which ends the pointers handed out by the old one.
 */
#include "levelgen/chunk_catalogue.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "platform/content.h"
#include "platform/log.h"

namespace gyre {

bool ChunkTemplate::Has(Chunk::MecType type) const {
  return std::find(mecTypes.begin(), mecTypes.end(), type) != mecTypes.end();
}

bool ChunkTemplate::AllIn(const std::vector<Chunk::MecType>& allowed) const {
  return std::all_of(mecTypes.begin(), mecTypes.end(), [&](Chunk::MecType t) {
    return std::find(allowed.begin(), allowed.end(), t) != allowed.end();
  });
}

bool ChunkCatalogue::NumberOf(const std::string& name, int& number) {
  // Every "Chunk (" and ")" is removed, and "(Clone)" of a placed copy with it; the rest is the number.
  std::string rest = name;
  // "(Clone)" has to go first: cutting ")" before it would leave "(Clone" behind. "Chunk
  // (12)(Clone)" becomes "Chunk (12)", then "12)", then "12".
  for (const std::string_view cut : {std::string_view("(Clone)"), std::string_view("Chunk ("), std::string_view(")")})
    for (size_t at; (at = rest.find(cut)) != std::string::npos;) rest.erase(at, cut.size());
  if (rest.empty()) return false;
  const char* end = rest.data() + rest.size();
  auto [ptr, ec] = std::from_chars(rest.data(), end, number);
  // The parse must reach the end of the text: "12b" stops at the b and fails, although `number`
  // already holds 12 by then.
  return ec == std::errc() && ptr == end;
}

ChunkCatalogue::ChunkCatalogue(ContentLibrary& content) {
  const std::vector<std::string> paths = content.TemplatesIn(kFolder);
  templates_.reserve(paths.size());
  for (const std::string& path : paths) {
    Chunk fields;
    if (!content.ReadTemplateRootFields(path, "Chunk", fields)) {
      Log::Warning("Chunk template without a Chunk on its root, left out: " + path);
      continue;
    }
    ChunkTemplate t;
    t.path = path;
    t.name = content.TemplateName(path);
    t.dir = fields.dir;
    t.mecTypes = fields.mecTypes;
    t.dificuldade = fields.dificuldade;
    templates_.push_back(std::move(t));
  }
  // A second pass, because the vector must have stopped growing before addresses of its elements
  // are kept.
  for (const ChunkTemplate& t : templates_) {
    all_.push_back(&t);
    int number = 0;
    // When two names give the same number, emplace keeps the first in loader order; both stay in
    // all_.
    if (NumberOf(t.name, number))
      byNumber_.emplace(number, &t);
    else
      Log::Error("Provavelmente um erro no int parse aqui...");
  }
}

const ChunkCatalogue& ChunkCatalogue::Empty() {
  static const ChunkCatalogue empty;
  return empty;
}

const ChunkCatalogue& ChunkCatalogue::Of(ContentLibrary& content) {
  // One slot: the game runs on one library; tests that switch libraries read the new one.
  static std::uint64_t serial = 0;
  static std::unique_ptr<ChunkCatalogue> cached;
  if (!cached || serial != content.serial()) {
    cached = std::make_unique<ChunkCatalogue>(content);
    serial = content.serial();
  }
  return *cached;
}

const ChunkTemplate* ChunkCatalogue::ByNumber(int chunkNumber) const {
  auto it = byNumber_.find(chunkNumber);
  return it == byNumber_.end() ? nullptr : it->second;
}

}  // namespace gyre
