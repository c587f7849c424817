/*
 * Keeps a tree of 2D poses and converts between local and world space. Setters store local values
 * and mark the whole subtree dirty; the world matrix is rebuilt on the next read, pulling in the
 * parent's matrix first. World-space setters convert their argument through the parent and then
 * store a local value. World rotation and scale are not taken from the matrix but summed and
 * multiplied along the parent chain.
 */
#include "platform/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace gyre {

void Transform::SetLocalPosition(Vec2 p) { localPosition_ = p; MarkDirty(); }
void Transform::SetLocalRotation(float degrees) { localRotation_ = degrees; MarkDirty(); }
void Transform::SetLocalScale(Vec2 s) { localScale_ = s; MarkDirty(); }

// Does not stop at a child that is already dirty, because its version must still rise for those
// who compare versions. The cost of one setter therefore grows with the size of the subtree.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  for (Transform* c : children_) c->MarkDirty();
}

unsigned long long Transform::version() const { return version_; }

const Transform::Affine& Transform::World() const {
  if (!dirty_) return world_;
  float r = localRotation_ * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  // Scale is applied first, then rotation, then translation. With 90 degrees and scale (2, 1), the
  // point (1, 0) becomes (2, 0) and then (0, 2), before the position is added.
  Affine local{cs * localScale_.x, -sn * localScale_.y, sn * localScale_.x, cs * localScale_.y,
               localPosition_.x, localPosition_.y};
  if (parent_) {
    const Affine& p = parent_->World();
    world_ = {p.a * local.a + p.b * local.c, p.a * local.b + p.b * local.d,
              p.c * local.a + p.d * local.c, p.c * local.b + p.d * local.d,
              p.a * local.tx + p.b * local.ty + p.tx, p.c * local.tx + p.d * local.ty + p.ty};
  } else {
    world_ = local;
  }
  dirty_ = false;
  return world_;
}

Vec2 Transform::position() const {
  const Affine& w = World();
  return {w.tx, w.ty};
}

void Transform::SetPosition(Vec2 world) {
  // Under a parent with zero scale the inverse gives (0, 0), so the object lands on the parent's
  // origin.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Transform::rotation() const {
  // The sum is not wrapped: 200 degrees under a parent at 200 gives 400.
  float r = localRotation_;
  for (Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

void Transform::SetPositionAndRotation(Vec2 world, float worldDegrees) {
  // Neither the parent's pose nor its rotation depends on this subtree: the same values as
  // setting one after the other.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
  MarkDirty();
}

Vec2 Transform::lossyScale() const {
  Vec2 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
  return s;
}

Vec2 Transform::TransformPoint(Vec2 l) const {
  const Affine& w = World();
  return {w.a * l.x + w.b * l.y + w.tx, w.c * l.x + w.d * l.y + w.ty};
}

Vec2 Transform::InverseTransformPoint(Vec2 p) const {
  const Affine& w = World();
  float det = w.a * w.d - w.b * w.c;
  // A scale of zero on either axis flattens the matrix and leaves nothing to invert; the result is
  // then (0, 0).
  if (std::fabs(det) < 1e-20f) return {};
  float x = p.x - w.tx, y = p.y - w.ty;
  return {(w.d * x - w.b * y) / det, (-w.c * x + w.a * y) / det};
}

Vec2 Transform::TransformDirection(Vec2 d) const { return d.Rotated(rotation()); }
Vec2 Transform::InverseTransformDirection(Vec2 d) const { return d.Rotated(-rotation()); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose is read before detaching, since these getters follow the old parent.
  Vec2 pos = position();
  float rot = rotation();
  Vec2 scale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    // A parent scale of 0 gives a local scale of 0 instead of a division by zero.
    localScale_ = {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0};
    localRotation_ = parent_ ? rot - parent_->rotation() : rot;
    MarkDirty();
    SetPosition(pos);
  } else {
    // The local values stay as they are, so the world pose moves with the new parent.
    MarkDirty();
  }
  owner_.OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  // An empty path returns this transform. At each level the first child with the name is taken,
  // with no return to a later sibling of the same name if the rest of the path fails.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_.name() == name) { next = c; break; }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace gyre
