#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/distance_joint2d.h"
#include "platform/physics/fixture_builder.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/time_of_impact.h"

namespace gyre {
namespace {

// Box2D clamps a body's travel per step to b2_maxTranslation; a continuous body moving faster
// is sub-stepped so that it keeps its speed (and its sweep) instead of being slowed down.
constexpr float kSubstepTravel = 0.8f * b2_maxTranslation;
constexpr int kMaxSubsteps = 8;
// Scenery that jumps further than this in one step is teleported rather than swept.
constexpr float kMaxSweptMove = b2_maxTranslation;
constexpr float kMaxSweptTurn = 0.5f * b2_pi;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

float WrapAngle(float a) {
  a = std::fmod(a + b2_pi, 2 * b2_pi);
  if (a < 0) a += 2 * b2_pi;
  return a - b2_pi;
}

// The collider object's pose relative to the body's object (rotation in radians).
b2Transform RelativePose(const Transform& body, const Transform& collider) {
  if (&body == &collider) return b2Transform(b2Vec2_zero, b2Rot(0));
  const Vec2 local = body.InverseTransformPoint(collider.position());
  const Vec2 scale = body.lossyScale();
  // InverseTransformPoint divides by the body's scale; shapes live in unscaled body space.
  return b2Transform(b2Vec2(local.x * scale.x, local.y * scale.y),
                     b2Rot((collider.rotation() - body.rotation()) * kDeg2Rad));
}

void AppendReceivers(GameObject& object, std::vector<Component*>& out) {
  for (auto& c : object.components())
    if (c->Alive()) out.push_back(c.get());
}

// Whether a component on the collider's object (or its body's) hears collision stays.
bool AnyStayReceiver(Collider2D& c) {
  auto hears = [](GameObject& object) {
    for (auto& k : object.components())
      if (k->Alive() && k->receivesCollisionStay()) return true;
    return false;
  };
  if (hears(c.gameObject())) return true;
  Rigidbody2D* rb = c.attachedRigidbody();
  return rb && &rb->gameObject() != &c.gameObject() && hears(rb->gameObject());
}

std::vector<Component*> ReceiversOf(Collider2D& c) {
  std::vector<Component*> out;
  AppendReceivers(c.gameObject(), out);
  if (Rigidbody2D* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
    AppendReceivers(rb->gameObject(), out);
  return out;
}

}  // namespace

// --- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(const Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

Vec2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { impl_->world.SetGravity(ToB2(g)); }
long long PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::PhysicsStep(Engine&, float dt) { impl_->Step(dt); }

// --- Impl: set-up ---------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
  world.SetContactListener(this);
  world.SetDestructionListener(this);
  world.SetAutoClearForces(false);  // forces last the whole step, across sub-steps
}

PhysicsWorld::Impl::~Impl() {
  world.SetContactListener(nullptr);
  world.SetDestructionListener(nullptr);
  // Components that outlive the world (only when an engine is torn down out of order) must not
  // touch it again.
  for (Collider2D* c : colliders) {
    c->fixtures_.clear();
    c->registered_ = false;
    c->world_ = nullptr;
  }
  for (Rigidbody2D* rb : bodies) {
    rb->body_ = nullptr;
    rb->world_ = nullptr;
  }
  for (DistanceJoint2D* j : joints) {
    j->joint_ = nullptr;
    j->world_ = nullptr;
  }
}

b2Body* PhysicsWorld::Impl::AcquireHolder(GameObject& object) {
  for (Holder& h : holders)
    if (h.object == &object) {
      ++h.users;
      return h.body;
    }
  const Transform& t = object.transform();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToB2(t.position());
  def.angle = t.rotation() * kDeg2Rad;
  Holder h;
  h.object = &object;
  h.body = world.CreateBody(&def);
  h.users = 1;
  h.version = t.version();
  holders.push_back(h);
  return h.body;
}

void PhysicsWorld::Impl::ReleaseHolder(GameObject& object) {
  for (size_t i = 0; i < holders.size(); ++i) {
    if (holders[i].object != &object) continue;
    if (--holders[i].users == 0) {
      world.DestroyBody(holders[i].body);
      holders.erase(holders.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
}

// --- Impl: bodies ---------------------------------------------------------------------------

void PhysicsWorld::Impl::AddBody(Rigidbody2D& rb) {
  if (rb.body_) return;
  Transform& t = rb.transform();
  b2BodyDef def;
  def.type = ToB2(rb.bodyType_);
  def.position = ToB2(t.position());
  def.angle = t.rotation() * kDeg2Rad;
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
  def.linearDamping = rb.linearDrag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.fixedRotation_;
  def.bullet = rb.collisionDetection_ == CollisionDetectionMode2D::Continuous;
  def.enabled = rb.simulated_;
  rb.body_ = world.CreateBody(&def);
  rb.poseVersion_ = t.version();
  bodies.push_back(&rb);

  // Colliders that became scenery before this body existed move onto it; their contacts are
  // found again in the next step, so no exit and enter are reported for the move.
  ++holdDeliveries;
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->registered_ && c->gameObject().GetComponentInParent<Rigidbody2D>() == &rb) RebuildCollider(*c);
  --holdDeliveries;
  ApplyMass(rb);
  for (DistanceJoint2D* j : std::vector<DistanceJoint2D*>(joints))
    if (!j->joint_ && (j->connectedBody() == &rb || j->gameObject().GetComponent<Rigidbody2D>() == &rb)) j->Rebuild();
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  const std::vector<Collider2D*> attached = rb.colliders_;
  for (Collider2D* c : attached) RemoveCollider(*c);
  world.DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.colliders_.clear();
  bodies.erase(std::remove(bodies.begin(), bodies.end(), &rb), bodies.end());
  // Colliders still enabled (only the body went away) become scenery of their objects.
  for (Collider2D* c : attached)
    if (c->isActiveAndEnabled() && c->world_) AddCollider(*c);
  FlushOutsideStep();
}

void PhysicsWorld::Impl::SetBodyEnabled(Rigidbody2D& rb, bool enabled) {
  if (!rb.body_ || world.IsLocked() || rb.body_->IsEnabled() == enabled) return;
  rb.body_->SetEnabled(enabled);
  if (!enabled) {
    for (auto& [key, p] : pairs)
      if (p.overlapManual && (p.a->rigidbody_ == &rb || p.b->rigidbody_ == &rb)) {
        p.overlapManual = false;
        MarkChanged(key);
      }
  }
  FlushOutsideStep();
}

void PhysicsWorld::Impl::SetBodyType(Rigidbody2D& rb) {
  if (!rb.body_ || world.IsLocked()) return;
  ++holdDeliveries;  // the retype drops the contacts; the next step finds them again
  rb.body_->SetType(ToB2(rb.bodyType_));
  --holdDeliveries;
  ApplyMass(rb);
  rb.body_->SetAwake(true);
}

void PhysicsWorld::Impl::ApplyMass(Rigidbody2D& rb) {
  if (!rb.body_ || rb.body_->GetType() != b2_dynamicBody) return;
  // Every solid fixture has density 1; scale so that the body weighs its set mass.
  float m = 0, inertia = 0;
  b2Vec2 center = b2Vec2_zero;
  for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor() || f->GetDensity() <= 0) continue;
    b2MassData md;
    f->GetMassData(&md);
    m += md.mass;
    center += md.mass * md.center;
    inertia += md.I;
  }
  b2MassData data;
  data.mass = std::max(rb.mass_, 1e-6f);
  if (m > 1e-9f) {
    data.center = (1.0f / m) * center;
    data.I = inertia * (data.mass / m);
  } else {
    data.center = b2Vec2_zero;
    data.I = 0;
  }
  rb.body_->SetMassData(&data);
}

// --- Impl: colliders ------------------------------------------------------------------------

void PhysicsWorld::Impl::AddCollider(Collider2D& c) {
  if (!c.registered_) {
    c.registered_ = true;
    colliders.push_back(&c);
  }
  if (!c.fixtures_.empty() || world.IsLocked()) return;
  GameObject& go = c.gameObject();
  Rigidbody2D* rb = go.GetComponentInParent<Rigidbody2D>();
  if (rb && !rb->body_) rb = nullptr;
  b2Body* body;
  b2Transform toBody(b2Vec2_zero, b2Rot(0));
  if (rb) {
    body = rb->body_;
    toBody = RelativePose(rb->transform(), go.transform());
  } else {
    body = AcquireHolder(go);
  }
  b2FixtureDef def;
  def.isSensor = c.isTrigger_;
  def.density = c.isTrigger_ ? 0.0f : 1.0f;
  def.restitutionThreshold = kBounceThreshold;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  const Transform& t = go.transform();
  c.builtScale_ = t.lossyScale();
  c.builtLocalPos_ = FromB2(toBody.p);
  c.builtLocalRot_ = toBody.q.GetAngle();
  c.builtVersion_ = t.version();
  FixtureBuilder builder(*body, toBody, def, c.fixtures_);
  c.Describe(builder, c.builtScale_);
  if (c.fixtures_.empty()) {  // zero size: nothing to collide with
    if (!rb) ReleaseHolder(go);
    c.rigidbody_ = nullptr;
    c.onHolder_ = false;
    return;
  }
  c.rigidbody_ = rb;
  c.onHolder_ = rb == nullptr;
  ApplyMaterial(c);
  WakeBodiesTouching(c);
  if (rb) {
    rb->colliders_.push_back(&c);
    ApplyMass(*rb);
  }
}

void PhysicsWorld::Impl::DestroyFixtures(Collider2D& c) {
  if (c.fixtures_.empty()) return;
  b2Body* body = c.fixtures_.front()->GetBody();
  for (b2Fixture* f : c.fixtures_) body->DestroyFixture(f);  // contacts end through EndContact
  c.fixtures_.clear();
  if (Rigidbody2D* rb = c.rigidbody_) {
    auto& list = rb->colliders_;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    ApplyMass(*rb);
  }
  if (c.onHolder_) ReleaseHolder(c.gameObject());
  c.rigidbody_ = nullptr;
  c.onHolder_ = false;
}

void PhysicsWorld::Impl::RemoveCollider(Collider2D& c) {
  if (!c.registered_ || world.IsLocked()) return;
  c.registered_ = false;
  colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
  DestroyFixtures(c);
  // Its overlaps end now, even those waiting for a rebuild.
  for (auto& [key, p] : pairs)
    if (p.a == &c || p.b == &c) {
      p.overlapManual = false;
      p.pendingRebuild = false;
      MarkChanged(key);
    }
  FlushOutsideStep();
}

void PhysicsWorld::Impl::RebuildCollider(Collider2D& c) {
  if (!c.registered_ || world.IsLocked()) return;
  ++holdDeliveries;
  DestroyFixtures(c);
  AddCollider(c);
  --holdDeliveries;
  FlushOutsideStep();
}

void PhysicsWorld::Impl::Forget(Collider2D& c) {
  if (c.registered_) {
    c.registered_ = false;
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
    ++holdDeliveries;
    DestroyFixtures(c);
    --holdDeliveries;
  }
  for (auto it = pairs.begin(); it != pairs.end();)
    it = (it->second.a == &c || it->second.b == &c) ? pairs.erase(it) : std::next(it);
}

void PhysicsWorld::Impl::WakeBodiesTouching(Collider2D& c) {
  // Box2D does not update contacts between two resting bodies: a sleeping ball inside a trigger
  // or on a wall that has just appeared would otherwise never notice it.
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* g) override {
      if (g->GetBody()->GetType() == b2_dynamicBody) g->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  for (b2Fixture* f : c.fixtures_) {
    f->GetBody()->SetAwake(true);
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) world.QueryAABB(&waker, f->GetAABB(child));
  }
}

void PhysicsWorld::Impl::ApplyMaterial(Collider2D& c) {
  const PhysicsMaterial2D fallback;
  const PhysicsMaterial2D* m = c.sharedMaterial_.get();
  if (!m && c.rigidbody_) m = c.rigidbody_->sharedMaterial_.get();
  if (!m) m = &fallback;
  for (b2Fixture* f : c.fixtures_) {
    f->SetFriction(std::max(0.0f, m->friction));
    f->SetRestitution(std::clamp(m->bounciness, 0.0f, 1.0f));
  }
  if (c.fixtures_.empty()) return;
  // Live contacts keep their mixed values until told otherwise.
  for (b2ContactEdge* e = c.fixtures_.front()->GetBody()->GetContactList(); e; e = e->next) {
    b2Contact* k = e->contact;
    if (ColliderOf(k->GetFixtureA()) == &c || ColliderOf(k->GetFixtureB()) == &c) {
      k->ResetFriction();
      k->ResetRestitution();
    }
  }
}

void PhysicsWorld::Impl::RemoveJoint(DistanceJoint2D& j) {
  joints.erase(std::remove(joints.begin(), joints.end(), &j), joints.end());
}

// --- Impl: contact bookkeeping --------------------------------------------------------------

PhysicsWorld::Impl::Pair* PhysicsWorld::Impl::TouchPair(Collider2D* x, Collider2D* y, bool create) {
  if (x->creationId_ > y->creationId_) std::swap(x, y);
  const PairKey key{x->creationId_, y->creationId_};
  auto it = pairs.find(key);
  if (it != pairs.end()) return &it->second;
  if (!create) return nullptr;
  Pair& p = pairs[key];
  p.a = x;
  p.b = y;
  return &p;
}

void PhysicsWorld::Impl::MarkChanged(const PairKey& key) { changed.push_back(key); }

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  Collider2D* x = ColliderOf(contact->GetFixtureA());
  Collider2D* y = ColliderOf(contact->GetFixtureB());
  if (!x || !y || x == y) return;
  Pair* p = TouchPair(x, y, true);
  p->trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  ++p->touching;
  p->contacts.push_back(contact);
  MarkChanged({p->a->creationId_, p->b->creationId_});
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  std::erase_if(impulses, [contact](const ContactImpulse& i) { return i.contact == contact; });
  Collider2D* x = ColliderOf(contact->GetFixtureA());
  Collider2D* y = ColliderOf(contact->GetFixtureB());
  if (!x || !y || x == y) return;
  Pair* p = TouchPair(x, y, false);
  if (!p) return;
  auto& list = p->contacts;
  auto it = std::find(list.begin(), list.end(), contact);
  if (it == list.end()) return;
  list.erase(it);
  --p->touching;
  if (holdDeliveries > 0 && p->touching == 0) p->pendingRebuild = true;
  MarkChanged({p->a->creationId_, p->b->creationId_});
}

void PhysicsWorld::Impl::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  auto it = std::find_if(impulses.begin(), impulses.end(), [contact](const ContactImpulse& i) { return i.contact == contact; });
  if (it == impulses.end()) it = impulses.insert(impulses.end(), {contact, Impulse{}});
  Impulse& sum = it->sum;
  for (int i = 0; i < impulse->count && i < b2_maxManifoldPoints; ++i) {
    sum.normal[i] += impulse->normalImpulses[i];
    sum.tangent[i] += impulse->tangentImpulses[i];
  }
}

const PhysicsWorld::Impl::Impulse* PhysicsWorld::Impl::ImpulseOf(const b2Contact* contact) const {
  for (const ContactImpulse& i : impulses)
    if (i.contact == contact) return &i.sum;
  return nullptr;
}

std::vector<PhysicsWorld::Impl::PairKey> PhysicsWorld::Impl::TakeKeys() {
  if (spareKeys.empty()) return {};
  std::vector<PairKey> keys = std::move(spareKeys.back());
  spareKeys.pop_back();
  return keys;
}

void PhysicsWorld::Impl::GiveBack(std::vector<PairKey>& keys) {
  keys.clear();
  spareKeys.push_back(std::move(keys));
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
  if (auto* j = reinterpret_cast<DistanceJoint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

// --- Impl: stepping -------------------------------------------------------------------------

void PhysicsWorld::Impl::CheckColliderGeometry() {
  // Nothing here adds or removes colliders (deliveries wait for the end of the step), so the
  // list is walked in place.
  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider2D* c = colliders[i];
    if (!c->registered_) continue;
    const Transform& t = c->gameObject().transform();
    const unsigned long long v = t.version();
    if (v == c->builtVersion_) continue;
    c->builtVersion_ = v;
    bool rebuild = !(t.lossyScale() == c->builtScale_);
    if (!rebuild && c->rigidbody_ && &c->rigidbody_->gameObject() != &c->gameObject()) {
      const b2Transform rel = RelativePose(c->rigidbody_->transform(), t);
      rebuild = std::fabs(rel.p.x - c->builtLocalPos_.x) > 1e-5f || std::fabs(rel.p.y - c->builtLocalPos_.y) > 1e-5f ||
                std::fabs(WrapAngle(rel.q.GetAngle() - c->builtLocalRot_)) > 1e-5f;
    }
    if (rebuild) RebuildCollider(*c);
  }
}

void PhysicsWorld::Impl::SyncSceneryAndKinematics(float dt) {
  for (Holder& h : holders) {
    const Transform& t = h.object->transform();
    const unsigned long long v = t.version();
    if (v == h.version) continue;
    h.version = v;
    const b2Vec2 p = ToB2(t.position());
    const float target = t.rotation() * kDeg2Rad;
    b2Body* b = h.body;
    if (!h.moving) {
      // Moved scenery turns kinematic, so that it pushes what it touches smoothly; the retype
      // drops its contacts, which the step finds again.
      ++holdDeliveries;
      b->SetType(b2_kinematicBody);
      --holdDeliveries;
      h.moving = true;
    }
    const b2Vec2 d = p - b->GetPosition();
    const float turn = WrapAngle(target - b->GetAngle());
    if (d.Length() > kMaxSweptMove || std::fabs(turn) > kMaxSweptTurn) {
      b->SetTransform(p, target);
      b->SetLinearVelocity(b2Vec2_zero);
      b->SetAngularVelocity(0);
      b->SetAwake(true);
      h.stop = false;
    } else {
      b->SetLinearVelocity((1.0f / dt) * d);
      b->SetAngularVelocity(turn / dt);
      b->SetAwake(true);
      h.stop = true;
    }
  }
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->body_;
    Transform& t = rb->transform();
    rb->restoreVelocity_ = false;
    if (b->GetType() == b2_kinematicBody && (rb->hasMoveTarget_ || t.version() != rb->poseVersion_)) {
      const b2Vec2 p = rb->hasMoveTarget_ ? ToB2(rb->movePosition_) : ToB2(t.position());
      const float target = rb->hasMoveTarget_ && rb->moveRotationSet_ ? rb->moveRotation_ * kDeg2Rad
                           : rb->hasMoveTarget_                       ? b->GetAngle()
                                                                      : t.rotation() * kDeg2Rad;
      rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
      rb->savedAngularVelocity_ = b->GetAngularVelocity();
      rb->restoreVelocity_ = true;
      b->SetLinearVelocity((1.0f / dt) * (p - b->GetPosition()));
      b->SetAngularVelocity(WrapAngle(target - b->GetAngle()) / dt);
      b->SetAwake(true);
    } else if (t.version() != rb->poseVersion_) {
      b->SetTransform(ToB2(t.position()), t.rotation() * kDeg2Rad);
      b->SetAwake(true);
    }
    rb->hasMoveTarget_ = false;
    rb->moveRotationSet_ = false;
  }
}

void PhysicsWorld::Impl::WriteBackDynamics() {
  // Moved scenery stops where the step took it: placing it again would synchronise every edge of
  // its shapes a second time. What rounding leaves between it and its target, the next move's
  // velocity takes up (that move starts from the body's own position).
  for (Holder& h : holders) {
    if (!h.stop) continue;
    h.stop = false;
    h.body->SetLinearVelocity(b2Vec2_zero);
    h.body->SetAngularVelocity(0);
  }
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->body_;
    if (rb->restoreVelocity_) {
      b->SetLinearVelocity(ToB2(rb->savedVelocity_));
      b->SetAngularVelocity(rb->savedAngularVelocity_);
      rb->restoreVelocity_ = false;
    }
    if (b->GetType() == b2_staticBody || !b->IsEnabled() || !b->IsAwake()) {
      rb->poseVersion_ = rb->transform().version();
      continue;
    }
    Transform& t = rb->transform();
    if (b->IsFixedRotation()) t.SetPosition(FromB2(b->GetPosition()));
    else t.SetPositionAndRotation(FromB2(b->GetPosition()), b->GetAngle() * kRad2Deg);
    rb->poseVersion_ = t.version();
  }
}

void PhysicsWorld::Impl::UpdateManualOverlaps() {
  // Box2D pairs nothing with a kinematic body but dynamic ones; a kinematic body crossing a
  // trigger of the scenery (or the other way round) is found here.
  manualNow.clear();
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->body_;
    if (b->GetType() != b2_kinematicBody || !b->IsEnabled()) continue;
    for (Collider2D* c : rb->colliders_)
      for (b2Fixture* f : c->fixtures_)
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
          struct Query final : b2QueryCallback {
            Impl* self;
            b2Fixture* f;
            int32 child;
            bool ReportFixture(b2Fixture* g) override {
              b2Body* other = g->GetBody();
              if (other == f->GetBody() || other->GetType() == b2_dynamicBody) return true;
              if (!f->IsSensor() && !g->IsSensor()) return true;
              Collider2D* x = ColliderOf(f);
              Collider2D* y = ColliderOf(g);
              for (int32 k = 0; k < g->GetShape()->GetChildCount(); ++k)
                if (b2TestOverlap(f->GetShape(), child, g->GetShape(), k, f->GetBody()->GetTransform(),
                                  other->GetTransform())) {
                  self->manualNow.insert(x->creationId_ < y->creationId_ ? PairKey{x->creationId_, y->creationId_}
                                                                         : PairKey{y->creationId_, x->creationId_});
                  self->TouchPair(x, y, true);
                  break;
                }
              return true;
            }
          } query;
          query.self = this;
          query.f = f;
          query.child = child;
          world.QueryAABB(&query, f->GetAABB(child));
        }
  }
  for (auto& [key, p] : pairs) {
    const bool now = manualNow.count(key) > 0;
    if (now == p.overlapManual) continue;
    p.overlapManual = now;
    if (now) p.trigger = true;
    MarkChanged(key);
  }
}

int PhysicsWorld::Impl::SubstepsFor(float dt) const {
  float fastest = 0;
  for (const Rigidbody2D* rb : bodies)
    if (rb->body_->IsBullet() && rb->body_->IsEnabled() && rb->body_->GetType() == b2_dynamicBody)
      fastest = std::max(fastest, rb->body_->GetLinearVelocity().Length());
  const float travel = fastest * dt;
  if (!(travel > kSubstepTravel)) return 1;
  return std::min(kMaxSubsteps, static_cast<int>(std::ceil(travel / kSubstepTravel)));
}

void PhysicsWorld::Impl::Step(float dt) {
  if (!(dt > 0)) return;
  stepping = true;
  CheckColliderGeometry();
  SyncSceneryAndKinematics(dt);
  const int n = SubstepsFor(dt);
  for (int i = 0; i < n; ++i) world.Step(dt / static_cast<float>(n), kVelocityIterations, kPositionIterations);
  world.ClearForces();
  WriteBackDynamics();
  UpdateManualOverlaps();
  ++steps;
  stepping = false;
  Deliver(std::exchange(changed, TakeKeys()), true);
  impulses.clear();
}

void PhysicsWorld::Impl::FlushOutsideStep() {
  if (stepping || holdDeliveries > 0 || changed.empty()) return;
  Deliver(std::exchange(changed, TakeKeys()), false);
}

// --- Impl: delivery -------------------------------------------------------------------------

void PhysicsWorld::Impl::Deliver(std::vector<PairKey> keys, bool fromStep) {
  // A step changes a handful of pairs: short lists searched in place beat sets built per step.
  std::vector<PairKey> seen = TakeKeys(), enteredNow = TakeKeys();
  auto has = [](const std::vector<PairKey>& v, const PairKey& k) { return std::find(v.begin(), v.end(), k) != v.end(); };
  for (const PairKey& key : keys) {
    if (has(seen, key)) continue;
    seen.push_back(key);
    auto it = pairs.find(key);
    if (it == pairs.end()) continue;
    Pair& p = it->second;
    if (p.pendingRebuild) {
      if (!fromStep && !p.live()) {  // its shapes are being rebuilt: decide at the next step
        changed.push_back(key);
        continue;
      }
      p.pendingRebuild = false;
    }
    const bool live = p.live();
    if (live && !p.reported) {
      p.reported = true;
      enteredNow.push_back(key);
      DeliverPair(p, true);
    } else if (!live && p.reported) {
      p.reported = false;
      DeliverPair(p, false);
    }
    it = pairs.find(key);  // handlers may have changed the map
    if (it != pairs.end() && !it->second.live() && !it->second.reported && !it->second.pendingRebuild) pairs.erase(it);
  }
  std::vector<PairKey> staying = TakeKeys();
  if (fromStep) {
    for (auto& [key, p] : pairs)
      if (p.reported && p.live() && !p.trigger && !has(enteredNow, key)) staying.push_back(key);
    for (const PairKey& key : staying) {
      auto it = pairs.find(key);
      if (it != pairs.end() && it->second.reported && it->second.live()) DeliverStay(it->second);
    }
  }
  for (auto* list : {&keys, &seen, &enteredNow, &staying}) GiveBack(*list);
}

namespace {

// The collision as the receiver `self` sees it (the normal points from the other side to it).
Collision2D BuildCollision(const std::vector<b2Contact*>& contacts, Collider2D& self, Collider2D& other,
                           const PhysicsWorld::Impl& world, bool withPoints) {
  Collision2D c;
  c.collider = &other;
  c.otherCollider = &self;
  c.rigidbody = other.attachedRigidbody();
  c.otherRigidbody = self.attachedRigidbody();
  c.gameObject = &other.gameObject();
  if (!withPoints) return c;
  for (b2Contact* k : contacts) {
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    const bool selfIsA = ColliderOf(k->GetFixtureA()) == &self;
    const b2Vec2 n = selfIsA ? -wm.normal : wm.normal;
    const b2Body* selfBody = (selfIsA ? k->GetFixtureA() : k->GetFixtureB())->GetBody();
    const b2Body* otherBody = (selfIsA ? k->GetFixtureB() : k->GetFixtureA())->GetBody();
    const PhysicsWorld::Impl::Impulse* imp = world.ImpulseOf(k);
    const int count = k->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i) {
      ContactPoint2D p;
      p.point = FromB2(wm.points[i]);
      p.normal = FromB2(n);
      p.separation = wm.separations[i];
      if (imp) {
        p.normalImpulse = imp->normal[i];
        p.tangentImpulse = imp->tangent[i];
      }
      if (c.contacts.empty())
        c.relativeVelocity = FromB2(otherBody->GetLinearVelocityFromWorldPoint(wm.points[i]) -
                                    selfBody->GetLinearVelocityFromWorldPoint(wm.points[i]));
      c.contacts.push_back(p);
    }
  }
  return c;
}

}  // namespace

void PhysicsWorld::Impl::DeliverPair(Pair& p, bool enter) {
  Collider2D& a = *p.a;
  Collider2D& b = *p.b;
  const PairKey key{a.creationId_, b.creationId_};
  const unsigned long long epoch = ++p.epoch;
  // A handler may end the pair it is told about (a trap disabling its own trigger): the side not
  // yet told then hears neither that enter nor its exit.
  auto pair = [&]() -> Pair* {
    auto it = pairs.find(key);
    return it == pairs.end() ? nullptr : &it->second;
  };
  auto current = [&] {
    Pair* q = pair();
    return q ? q->epoch == epoch : !enter;
  };
  // Marks (enter) or checks and clears (exit) whether a side was told of the enter.
  auto tellSide = [&](bool sideA) {
    Pair* q = pair();
    if (!q) return !enter;
    bool& heard = sideA ? q->heardA : q->heardB;
    if (enter) return heard = q->epoch == epoch;
    return std::exchange(heard, false);
  };
  // Gather first: handlers may change anything. A side is marked just before it is told.
  const std::vector<Component*> ra = ReceiversOf(a), rb = ReceiversOf(b);
  if (p.trigger) {
    if (tellSide(true))
      for (Component* c : ra)
        if (current()) enter ? c->OnTriggerEnter2D(b) : c->OnTriggerExit2D(b);
    if (tellSide(false))
      for (Component* c : rb)
        if (current()) enter ? c->OnTriggerEnter2D(a) : c->OnTriggerExit2D(a);
    return;
  }
  const Collision2D ca = BuildCollision(p.contacts, a, b, *this, enter);
  const Collision2D cb = BuildCollision(p.contacts, b, a, *this, enter);
  if (tellSide(true))
    for (Component* c : ra)
      if (current()) enter ? c->OnCollisionEnter2D(ca) : c->OnCollisionExit2D(ca);
  if (tellSide(false))
    for (Component* c : rb)
      if (current()) enter ? c->OnCollisionEnter2D(cb) : c->OnCollisionExit2D(cb);
}

void PhysicsWorld::Impl::DeliverStay(Pair& p) {
  Collider2D& a = *p.a;
  Collider2D& b = *p.b;
  // The ball resting on a wall stays every step; most scenes have nobody listening.
  if (!AnyStayReceiver(a) && !AnyStayReceiver(b)) return;
  const Collision2D ca = BuildCollision(p.contacts, a, b, *this, true);
  const Collision2D cb = BuildCollision(p.contacts, b, a, *this, true);
  const std::vector<Component*> ra = ReceiversOf(a), rb = ReceiversOf(b);
  for (Component* c : ra) c->OnCollisionStay2D(ca);
  for (Component* c : rb) c->OnCollisionStay2D(cb);
}

}  // namespace gyre

// Box2D times every step and every time of impact with gettimeofday, only to fill b2Profile and its
// time-of-impact statistics, which the game never reads: about a seventh of a headless frame with
// the ball held in a loop. libbox2d calls its timer through the PLT, so these definitions take the
// place of its own. They change no simulated value.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

// Box2D's time of impact, answered at once where the sweeps stay clear (time_of_impact.h). libbox2d
// calls it through the PLT too, so this definition takes the place of its own.
void b2TimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) { gyre::TimeOfImpact(output, input); }
