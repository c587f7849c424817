#pragma once
// Engine-internal: the Box2D side of PhysicsWorld, shared with the physics components. Game code
// never includes this header.
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/object_blocks.h"
#include "platform/physics/physics_world.h"

namespace gyre {

class Collider2D;
class Rigidbody2D;
class DistanceJoint2D;
class GameObject;
class Transform;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

struct PhysicsWorld::Impl final : b2ContactListener, b2DestructionListener {
  Impl();
  ~Impl() override;
  // A level makes its world anew at every start: the memory is recycled (platform/object_blocks.h).
  static void* operator new(std::size_t size) { return object_blocks::Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { object_blocks::Give(block, size); }

  // --- Used by the components --------------------------------------------------------------
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  /// Puts the collider's shapes into the world (on its body or its object's scenery).
  void AddCollider(Collider2D& c);
  /// Takes them out; its contacts end and their exits are delivered now.
  void RemoveCollider(Collider2D& c);
  void RebuildCollider(Collider2D& c);
  /// Friction and bounciness of the collider's fixtures from its current material.
  void ApplyMaterial(Collider2D& c);
  /// Wakes the dynamic bodies near a collider whose shapes just appeared.
  void WakeBodiesTouching(Collider2D& c);
  /// Mass, centre and inertia from the body's colliders and its set mass.
  void ApplyMass(Rigidbody2D& rb);
  /// Turns a body's simulation on or off (outside the step only).
  void SetBodyEnabled(Rigidbody2D& rb, bool enabled);
  void SetBodyType(Rigidbody2D& rb);
  /// The static scenery body of an object (created on first use); each user releases it once.
  b2Body* AcquireHolder(GameObject& object);
  void ReleaseHolder(GameObject& object);
  void AddJoint(DistanceJoint2D& j) { joints.push_back(&j); }
  void RemoveJoint(DistanceJoint2D& j);
  /// Drops a dying collider without delivering anything (destructor paths).
  void Forget(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  /// Delivers the events raised by a change made outside the step (unless deliveries are held).
  void FlushOutsideStep();

  // --- Stepping ----------------------------------------------------------------------------
  void Step(float dt);

  // b2ContactListener
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
  // b2DestructionListener
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  struct Holder {
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    int users = 0;
    unsigned long long version = 0;  // Transform version the body was last placed at
    bool moving = false;             // turned kinematic after its first move
    bool stop = false;               // moved by velocity this step: stopped after it
  };
  // Colliders keyed by creation id, lower first.
  using PairKey = std::pair<unsigned long long, unsigned long long>;
  struct Pair {
    Collider2D* a = nullptr;  // lower creation id
    Collider2D* b = nullptr;
    bool trigger = false;
    int touching = 0;            // touching Box2D contacts (chains and capsules give several)
    bool overlapManual = false;  // kinematic-body vs scenery trigger, found by our own test
    bool reported = false;       // enter delivered, exit not yet
    bool pendingRebuild = false; // contacts dropped by a rebuild or retype, to be found again
    unsigned long long epoch = 0;  // counts deliveries, so that a superseded one stops
    bool heardA = false, heardB = false;  // each side was told of the enter
    std::vector<b2Contact*> contacts;
    bool live() const { return touching > 0 || overlapManual; }
  };
  struct Impulse {
    float normal[b2_maxManifoldPoints] = {};
    float tangent[b2_maxManifoldPoints] = {};
  };
  struct ContactImpulse {
    b2Contact* contact;
    Impulse sum;
  };

  void SyncSceneryAndKinematics(float dt);
  void WriteBackDynamics();
  void CheckColliderGeometry();
  void UpdateManualOverlaps();
  void MarkChanged(const PairKey& key);
  /// Reports the pairs in `keys` whose state changed; `fromStep` adds the stays of the step.
  void Deliver(std::vector<PairKey> keys, bool fromStep);
  void DeliverPair(Pair& p, bool enter);
  void DeliverStay(Pair& p);
  Pair* TouchPair(Collider2D* x, Collider2D* y, bool create);
  int SubstepsFor(float dt) const;
  /// This step's impulses on `contact` (null: the solver gave it none).
  const Impulse* ImpulseOf(const b2Contact* contact) const;
  // Key lists for a delivery, kept with their storage from step to step (a delivery's handlers
  // may deliver again, each from lists of its own).
  std::vector<PairKey> TakeKeys();
  void GiveBack(std::vector<PairKey>& keys);

  b2World world{b2Vec2(kDefaultGravity.x, kDefaultGravity.y)};
  long long steps = 0;
  unsigned long long nextColliderId = 1;
  bool stepping = false;
  int holdDeliveries = 0;  // >0 while a change's exits are to wait for the next step
  std::vector<Rigidbody2D*> bodies;       // in creation order
  std::vector<Collider2D*> colliders;     // in the world, in creation order of registration
  std::vector<DistanceJoint2D*> joints;
  std::vector<Holder> holders;            // in creation order
  std::map<PairKey, Pair> pairs;
  std::vector<PairKey> changed;           // pairs whose state changed since the last delivery
  std::vector<ContactImpulse> impulses;   // this step's solver impulses (a few contacts)
  std::vector<std::vector<PairKey>> spareKeys;
  std::set<PairKey> manualNow;            // scratch for the kinematic overlap test
};

}  // namespace gyre
