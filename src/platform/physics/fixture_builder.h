#pragma once
// Engine-internal: turns a collider's described shapes into Box2D fixtures on a body. Shapes
// arrive in the collider object's scaled local frame and are placed by `toBody` (the collider
// object's pose relative to the body). Degenerate shapes are dropped, so a zero-size collider
// gets no fixture at all.
#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/shape_sink.h"

namespace gyre {

class FixtureBuilder final : public ShapeSink {
 public:
  /// `def` carries everything but the shape; fixtures created are appended to `out`.
  FixtureBuilder(b2Body& body, const b2Transform& toBody, const b2FixtureDef& def, std::vector<b2Fixture*>& out)
      : body_(body), toBody_(toBody), def_(def), out_(out) {}

  void Circle(Vec2 center, float radius) override;
  void Polygon(std::span<const Vec2> points) override;
  void Chain(std::span<const Vec2> points, bool closed, ChainSides sides) override;

 private:
  void Add(const b2Shape& shape);
  // A convex piece of at most b2_maxPolygonVertices counter-clockwise points, checked first.
  void ConvexPiece(const std::vector<b2Vec2>& points);

  b2Body& body_;
  b2Transform toBody_;
  b2FixtureDef def_;
  std::vector<b2Fixture*>& out_;
};

}  // namespace gyre
