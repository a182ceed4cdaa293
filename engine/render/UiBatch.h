#pragma once
// The interface's triangles for one frame: screen-pixel positions (origin
// bottom-left), texture coordinates and colours, in drawing order. Built
// without GL by the interface; UiRenderer (engine/render) uploads and draws it.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Solid: one colour, no texture (an opaque solid quad is filled without blending).
enum class UiTexture : int { Sprites = 0, Glyphs = 1, Pictures = 2, Solid = 3 };

struct UiVertex {
  float x, y;
  float u, v;
  float r, g, b, a;
  float texture;  // UiTexture
};

struct UiBatch {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  size_t quadCount() const { return indices.size() / 6; }
  // (u0, v0) belongs to the corner (x0, y0).
  void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c,
               UiTexture texture) {
    auto base = static_cast<uint32_t>(vertices.size());
    float t = static_cast<float>(texture);
    vertices.push_back({x0, y0, u0, v0, c.r, c.g, c.b, c.a, t});
    vertices.push_back({x1, y0, u1, v0, c.r, c.g, c.b, c.a, t});
    vertices.push_back({x1, y1, u1, v1, c.r, c.g, c.b, c.a, t});
    vertices.push_back({x0, y1, u0, v1, c.r, c.g, c.b, c.a, t});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
};

}  // namespace engine
