#pragma once
// Position, rotation and scale of an object in a parent hierarchy. Positions are in world units
// (metres for physics), rotations in degrees counter-clockwise, `z` only orders depth.
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace gyre {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec2 localScale() const { return localScale_; }
  void SetLocalScale(Vec2 s);
  float z() const { return z_; }
  void SetZ(float z) { z_ = z; }
  /// Depth in the world: the sum of `z` over this transform and its parents.
  float worldZ() const {
    float sum = 0;
    for (const Transform* t = this; t; t = t->parent_) sum += t->z_;
    return sum;
  }

  Vec2 position() const;
  void SetPosition(Vec2 world);
  /// World rotation in degrees (sum of the chain; scale signs are not folded in).
  float rotation() const;
  void SetRotation(float worldDegrees);
  /// SetPosition then SetRotation, the subtree below marked changed once instead of twice.
  void SetPositionAndRotation(Vec2 world, float worldDegrees);
  /// World scale as the product of the chain's local scales.
  Vec2 lossyScale() const;

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 TransformDirection(Vec2 localDir) const;   // rotation only
  Vec2 InverseTransformDirection(Vec2 worldDir) const;
  /// Unit vectors of the local axes in world space.
  Vec2 right() const { return TransformDirection({1, 0}); }
  Vec2 up() const { return TransformDirection({0, 1}); }

  Transform* parent() const { return parent_; }
  /// Re-parents; with `worldPositionStays` the world pose is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  /// Finds a descendant by a "/"-separated path of names.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  /// Moves this transform to the end of its parent's children.
  int GetSiblingIndex() const;

  /// Increases whenever the world pose of this transform may have changed.
  unsigned long long version() const;

 private:
  struct Affine {  // x' = a*x + b*y + tx ; y' = c*x + d*y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  };
  const Affine& World() const;
  void MarkDirty();
  void DetachFromParent();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  float z_ = 0;
  mutable Affine world_{};
  mutable bool dirty_ = true;
  unsigned long long version_ = 0;
};

}  // namespace gyre
