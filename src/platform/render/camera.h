#pragma once
// The camera: which part of the world the screen shows.
//
// Orthographic (the default): `orthographicSize` is half the view height in world units, the
// width follows the output's aspect. Perspective (for background depth): the camera sits at its
// transform's z (negative, in front of the z = 0 plane) looking towards +z, so an object further
// away (larger z) appears smaller and moves less as the camera moves. Camera rotation is not
// applied: the game's cameras only move.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace gyre {

/// The mapping from world to output pixels (origin top-left, y down) of one camera at one output
/// size. Plain value, usable headless.
struct CameraView {
  float width = 0, height = 0;  ///< output size, pixels
  Vec2 position;                ///< camera position, world units
  float cameraZ = -10;          ///< camera depth (perspective only)
  bool perspective = false;
  float orthographicSize = 5;   ///< half view height, world units (orthographic)
  float tanHalfFov = 0.577f;    ///< tan(fieldOfView / 2) (perspective)

  /// Pixels per world unit at depth `z`; 0 when `z` is at or behind a perspective camera.
  float PixelsPerUnit(float z = 0) const;
  /// World point at depth `z` → output pixels.
  Vec2 WorldToScreen(Vec2 world, float z = 0) const;
  /// Output pixels → world point on the plane at depth `z`.
  Vec2 ScreenToWorld(Vec2 pixels, float z = 0) const;
};

class Camera : public Component {
 public:
  /// Orthographic (true) or perspective (false).
  bool orthographic = true;
  /// Half the view height in world units (orthographic).
  float orthographicSize = 5;
  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60;
  /// Colour the screen is cleared to when this camera draws first.
  Color backgroundColor = Color::FromHex("#1B1F3B");
  /// Cameras draw in increasing depth; the lowest is the main camera.
  float depth = 0;
  /// Bit i set: draws objects of layer i. All bits by default.
  int cullingMask = -1;

  /// The main camera: the enabled camera with the lowest depth (first created on ties), or null.
  static Camera* Main(const Engine& engine);

  /// Output width / height (1280×720 when there is no window).
  float aspect() const;
  /// The view at the current output size.
  CameraView View() const;
  /// The view at a given output size in pixels.
  CameraView ViewAt(float width, float height) const;
  Vec2 WorldToScreenPoint(Vec2 world, float z = 0) const { return View().WorldToScreen(world, z); }
  Vec2 ScreenToWorldPoint(Vec2 pixels, float z = 0) const { return View().ScreenToWorld(pixels, z); }

  void OnEnable() override;
  void OnDisable() override;
};

/// The output size in pixels: the window's drawable size, or 1280×720 without a window.
Vec2 ScreenSize(const Engine& engine);

}  // namespace gyre
