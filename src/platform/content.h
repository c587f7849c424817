#pragma once
// Scenes and templates authored as JSON under content/. The build's scene list is the content
// index (content/index.json).
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace gyre {

class Engine;
class GameObject;
class Transform;

class ContentLibrary {
 public:
  virtual ~ContentLibrary() = default;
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
};

}  // namespace gyre
