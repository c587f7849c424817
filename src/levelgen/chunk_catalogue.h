#pragma once
// The chunk catalogue: every template under "Prefabs/FreeChunks", read once per content library
// without building any of them (only the root Chunk's own values: direction and mechanic types).
// The generators choose among these records and then place a copy of the chosen template.
#include <map>
#include <string>
#include <vector>

#include "levelgen/chunk.h"

namespace gyre {

class ContentLibrary;

/// One chunk template as the generators see it before placing it.
struct ChunkTemplate {
  /// Resource path ("Prefabs/FreeChunks/Chunk (3)").
  std::string path;
  /// The template's name ("Chunk (3)"); a placed copy is this followed by "(Clone)".
  std::string name;
  Chunk::Dir dir = Chunk::Dir::RIGHT;
  std::vector<Chunk::MecType> mecTypes;
  float dificuldade = 0;

  bool Has(Chunk::MecType type) const;
  /// Every mechanic type of the template is in `allowed` (true for a template with none).
  bool AllIn(const std::vector<Chunk::MecType>& allowed) const;
};

class ChunkCatalogue {
 public:
  /// The resource folder of the free chunk templates.
  static constexpr const char* kFolder = "Prefabs/FreeChunks";

  /// Reads every template of the folder, in loader order. A name that does not give a number
  /// logs "Provavelmente um erro no int parse aqui..." and is left out of the number map only.
  explicit ChunkCatalogue(ContentLibrary& content);

  /// The catalogue of `content`, read on first use and kept for the process (a library read
  /// again only when it is another library).
  static const ChunkCatalogue& Of(ContentLibrary& content);
  /// An empty catalogue, for engines without content.
  static const ChunkCatalogue& Empty();

  const std::vector<const ChunkTemplate*>& All() const { return all_; }
  /// The template numbered `chunkNumber`, or nullptr.
  const ChunkTemplate* ByNumber(int chunkNumber) const;
  /// The number in a template or placed-chunk name ("Chunk (12)(Clone)" → 12); false when none.
  static bool NumberOf(const std::string& name, int& number);

 private:
  ChunkCatalogue() = default;
  std::vector<ChunkTemplate> templates_;
  std::vector<const ChunkTemplate*> all_;
  std::map<int, const ChunkTemplate*> byNumber_;
};

}  // namespace gyre
