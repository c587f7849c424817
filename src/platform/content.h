#pragma once
// Scenes and templates authored as JSON under content/. The build's scene list is the content
// index (content/index.json).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace gyre {

class Component;
class Engine;
class GameObject;
class Transform;

class ContentLibrary {
 public:
  ContentLibrary();
  virtual ~ContentLibrary() = default;
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;
  /// Unique per library for the life of the process: caches of what was read from a library key on it.
  std::uint64_t serial() const { return serial_; }
  /// Scene names in build order.
  virtual std::vector<std::string> SceneNames() const = 0;
  virtual bool HasScene(std::string_view name) const = 0;
  /// Creates the scene's objects in `engine` (file order, references resolved, then Build on
  /// each root). Returns false with a logged error when the scene is missing or broken.
  virtual bool BuildScene(Engine& engine, std::string_view name) = 0;
  /// Instantiates a template by resource path ("Prefabs/Ball"), built and named "<name>(Clone)".
  virtual GameObject* InstantiateTemplate(Engine& engine, std::string_view path, Vec2 position,
                                          float rotation, Transform* parent) = 0;
  virtual bool HasTemplate(std::string_view path) const = 0;
  /// Resource paths of the templates inside a folder and its subfolders ("Prefabs/FreeChunks" →
  /// "Prefabs/FreeChunks/Chunk (0)", …), sorted by path: the loader's order. None by default.
  virtual std::vector<std::string> TemplatesIn(std::string_view /*folder*/) { return {}; }
  /// The name a template's root gives its copies ("Chunk (3)" → "Chunk (3)(Clone)").
  virtual std::string TemplateName(std::string_view path);
  /// Sets on `into` the fields that the template's root gives its first component of type
  /// `typeName`, without building anything: references and event bindings stay empty. False when
  /// the template or that component is missing (then `into` is unchanged).
  virtual bool ReadTemplateRootFields(std::string_view /*path*/, std::string_view /*typeName*/,
                                      Component& /*into*/) {
    return false;
  }

 private:
  std::uint64_t serial_;
};

}  // namespace gyre
