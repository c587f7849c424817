#pragma once
// The object pool: hands out copies of a template and takes them back after a delay, so that
// short-lived objects (floating texts) are not built and destroyed again and again. A copy handed
// out is active at the asked position; a copy taken back is deactivated once its delay of game
// time has run out (checked at the end of each frame) and waits for the next request of its
// template. Copies belong to the scene: a scene change destroys them and the pool forgets them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine_system.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class Engine;
class GameObject;

class ObjectPool final : public EngineSystem {
 public:
  /// The engine's pool, installed on first use. Call it first outside physics callbacks (on
  /// creation of the component that uses it), as installing adds an engine system.
  static ObjectPool& Of(Engine& engine);

  /// An active copy of the template at `position`: a waiting one when there is one, else a new
  /// instance (nullptr, logged, when the template does not exist).
  GameObject* Get(Engine& engine, std::string_view templatePath, Vec2 position);
  /// Takes `object` back after `delay` seconds of game time (0: at the end of this frame).
  void Release(GameObject* object, float delay);
  /// Copies waiting to be handed out again, over all templates.
  size_t IdleCount() const;

  void EndFrame(Engine& engine) override;

 private:
  struct Entry {
    std::string templatePath;
    Ref<GameObject> object;
    double dueTime = 0;
    bool idle = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace gyre
