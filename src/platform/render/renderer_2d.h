#pragma once
// The base of every world renderer (sprites, lines, trails, particles): its place in the drawing
// order. Renderers register with the render system while enabled; headless they are plain data.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace gyre {

struct DrawContext;

class Renderer2D : public Component {
 public:
  /// Sorting layer by name (see sorting_layers.h); unknown names draw as "Default".
  std::string sortingLayerName = "Default";
  /// Order inside the layer: higher draws later (on top).
  int sortingOrder = 0;

  /// The rank of `sortingLayerName` (cached; logs once for an unknown name).
  int sortingLayerRank();
  /// Depth of the object: the sum of the z values up its hierarchy (larger is further away).
  float worldZ() const;

  /// Appends this renderer's geometry for one camera view.
  virtual void Draw(DrawContext& context) = 0;
  /// The world rectangle (at the renderer's depth) that holds everything Draw would produce;
  /// false when not known, and the renderer is always drawn. Cameras skip renderers whose
  /// rectangle they do not see.
  virtual bool WorldBounds(Rect& bounds) const {
    (void)bounds;
    return false;
  }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// The smallest world rectangle holding `points`, grown by `margin` on every side; false for
  /// no points.
  static bool BoundsOf(const std::vector<Vec2>& points, float margin, Rect& bounds);

 private:
  std::string rankedName_;
  int rank_ = -1;
};

}  // namespace gyre
