/*
 * Tracks each copy it has instantiated in an entry that moves from in use to idle and back.
 * Release only marks the entry and sets its due time; EndFrame deactivates the copy once that time
 * has come, and only then can Get reuse it.
 */
#include "platform/object_pool.h"

#include <algorithm>
#include <memory>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace gyre {

ObjectPool& ObjectPool::Of(Engine& engine) {
  if (ObjectPool* pool = engine.GetSystem<ObjectPool>()) return *pool;
  auto pool = std::make_unique<ObjectPool>();
  // Taken before the move, which leaves `pool` null.
  ObjectPool& ref = *pool;
  engine.AddSystem(std::move(pool));
  return ref;
}

GameObject* ObjectPool::Get(Engine& engine, std::string_view templatePath, Vec2 position) {
  // Drops entries whose object has been destroyed, so the loop below can dereference the rest.
  std::erase_if(entries_, [](const Entry& e) { return !e.object; });
  for (Entry& e : entries_) {
    // Only copies whose delay has run out (deactivated) are handed out again.
    if (!e.idle || e.object->activeSelf() || e.templatePath != templatePath) continue;
    e.idle = false;
    GameObject* g = e.object.Get();
    // Placed before activation, so that whatever activation triggers finds the copy at its new
    // position.
    g->transform().SetPosition(position);
    g->SetActive(true);
    return g;
  }
  GameObject* g = engine.Instantiate(templatePath, position);
  if (g) entries_.push_back({std::string(templatePath), Ref<GameObject>(g), 0, false});
  return g;
}

void ObjectPool::Release(GameObject* object, float delay) {
  // An object without an entry is ignored, and a second release keeps the first due time.
  for (Entry& e : entries_)
    if (e.object == object && !e.idle) {
      e.dueTime = object->engine().time().time + delay;
      e.idle = true;
      return;
    }
}

void ObjectPool::EndFrame(Engine& engine) {
  const double now = engine.time().time;
  for (Entry& e : entries_)
    if (e.idle && e.object && e.object->activeSelf() && now >= e.dueTime) e.object->SetActive(false);
}

size_t ObjectPool::IdleCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const Entry& e) { return e.idle && e.object && !e.object->activeSelf(); }));
}

}  // namespace gyre
