#pragma once
// Reading the bound framebuffer back. Internal to engine/render.

#include "engine/render/Picture.h"

namespace engine::gl {

// The bound framebuffer's pixels (row 0 at the top, opaque).
Picture ReadFramebufferPixels(int width, int height);

}  // namespace engine::gl
