#pragma once
// What a renderer gets to draw itself for one camera. Platform-internal.
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"

namespace gyre {

class RenderSystem;

struct DrawContext {
  DrawList& list;
  CameraView view;
  RenderSystem& system;
};

}  // namespace gyre
