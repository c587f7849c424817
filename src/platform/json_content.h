#pragma once
// Scenes and templates from JSON files under a content folder:
//   index.json                 {"scenes": ["boot", ...]}: the build's scene list, in order
//   scenes/<name>.json         a scene
//   prefabs/<Path>.json        the template reached by resource path "Prefabs/<Path>"
//                              ("Prefabs/UI/Panel" → prefabs/UI/Panel.json)
// Each file is parsed once into checked definitions (scene_def.h, content_validate.h) and built
// from those. Broken content never stops the game: what is broken is logged and left out (an
// unknown component is skipped, a bad field keeps its default, a dangling reference stays empty,
// an instance of a missing template is not created).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content.h"
#include "platform/registry.h"
#include "platform/scene_def.h"

namespace gyre {

/// Where content files come from.
class ContentFiles {
 public:
  virtual ~ContentFiles() = default;
  /// The text of a file given relative to the content root ("scenes/boot.json"); nullopt with
  /// the reason in `error` when it does not exist or cannot be read.
  virtual std::optional<std::string> Read(const std::string& relPath, std::string& error) const = 0;
  /// The ".json" files under `folder` (relative to the root, "/"-separated), sorted.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;
  /// How problems and log lines name a file.
  virtual std::string Label(const std::string& relPath) const = 0;
};

/// Content files in a folder on disk. Only regular files inside the folder are read (a symbolic
/// link leading out of it is refused), each up to kMaxContentFileBytes.
class DirectoryContentFiles final : public ContentFiles {
 public:
  explicit DirectoryContentFiles(std::filesystem::path root) : root_(std::move(root)) {}
  std::optional<std::string> Read(const std::string& relPath, std::string& error) const override;
  std::vector<std::string> List(const std::string& folder) const override;
  std::string Label(const std::string& relPath) const override { return (root_ / relPath).string(); }

 private:
  std::filesystem::path root_;
};

/// Content files held in memory (tests, benchmarks): relative path → text.
class MemoryContentFiles final : public ContentFiles {
 public:
  explicit MemoryContentFiles(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  std::optional<std::string> Read(const std::string& relPath, std::string& error) const override;
  std::vector<std::string> List(const std::string& folder) const override;
  std::string Label(const std::string& relPath) const override { return relPath; }

 private:
  std::map<std::string, std::string> files_;
};

class JsonContentLibrary final : public ContentLibrary {
 public:
  /// Reads the index and lists the scene and template files. `registry` must outlive the library.
  /// With `logProblems`, every problem found is logged as an error when found.
  JsonContentLibrary(std::unique_ptr<ContentFiles> files, const ComponentRegistry& registry, bool logProblems = true);
  ~JsonContentLibrary() override;

  std::vector<std::string> SceneNames() const override { return sceneNames_; }
  /// Listed in the index and present as a file.
  bool HasScene(std::string_view name) const override;
  bool BuildScene(Engine& engine, std::string_view name) override;
  GameObject* InstantiateTemplate(Engine& engine, std::string_view path, Vec2 position, float rotation,
                                  Transform* parent) override;
  bool HasTemplate(std::string_view path) const override { return templatePaths_.count(path) > 0; }
  std::vector<std::string> TemplatesIn(std::string_view folder) override;
  std::string TemplateName(std::string_view path) override { return TemplateRootName(std::string(path)); }
  bool ReadTemplateRootFields(std::string_view path, std::string_view typeName, Component& into) override;

  /// Resource paths of every template file, sorted ("Prefabs/Ball").
  std::vector<std::string> TemplatePaths() const { return {templatePaths_.begin(), templatePaths_.end()}; }
  /// The checked definition of a scene file, parsed on first use; nullptr when it has no file.
  const FileDef* Scene(std::string_view name);
  /// The checked definition of a template, parsed on first use; nullptr when it has no file or
  /// nests itself.
  const FileDef* Template(std::string_view path);
  /// Every problem found so far (the index, then each file as it was loaded).
  const std::vector<ContentProblem>& Problems() const { return problems_; }
  /// The index's "chunks" section (chunk number → {"mechanics", "reason"}), null when absent.
  const nlohmann::json& ChunkIndex() const { return chunkIndex_; }
  /// The index's label ("content/index.json"), for problems about the scene list.
  std::string IndexLabel() const { return files_->Label("index.json"); }
  /// The file label of a scene by name.
  std::string SceneLabel(std::string_view name) const { return files_->Label("scenes/" + std::string(name) + ".json"); }
  const ComponentRegistry& registry() const { return registry_; }
  /// The name of a template's root object, as its instances and clones are named.
  std::string TemplateRootName(const std::string& path);

 private:
  void ReadIndex();
  void Report(std::vector<ContentProblem> found);
  const FileDef* Load(std::map<std::string, std::unique_ptr<FileDef>, std::less<>>& cache, const std::string& key,
                      const std::string& relPath, const std::string& defaultName, bool isTemplate);

  std::unique_ptr<ContentFiles> files_;
  const ComponentRegistry& registry_;
  bool logProblems_;
  std::vector<std::string> sceneNames_;
  std::set<std::string, std::less<>> sceneFiles_;
  std::set<std::string, std::less<>> templatePaths_;
  std::map<std::string, std::unique_ptr<FileDef>, std::less<>> scenes_;
  std::map<std::string, std::unique_ptr<FileDef>, std::less<>> templates_;
  std::set<std::string, std::less<>> loading_;
  std::vector<ContentProblem> problems_;
  nlohmann::json chunkIndex_;
};

/// The file of a template resource path relative to the content root ("Prefabs/UI/Panel" →
/// "prefabs/UI/Panel.json"); nullopt for paths that are not plain "Prefabs/…" names (no "..",
/// no empty or hidden segments, no backslashes).
std::optional<std::string> TemplateFileFor(std::string_view path);
/// Whether a scene name is a plain file name (no separators, no leading dot).
bool IsPlainSceneName(std::string_view name);

}  // namespace gyre
