#pragma once
// How a surface looks: base colour (alpha below 1 draws it see-through), a
// procedural texture by name, how often the texture repeats, light it gives
// off by itself, and a touch of shine.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

struct Material {
  Color color = Color::White();
  // Procedural texture name (see ProceduralTextures.h); empty for plain colour.
  std::string texture;
  // Repeats per world unit on boxes, planes and quads; repeats across the mesh otherwise.
  Vec2 textureScale{1.0f, 1.0f};
  Color emission = Color::Black();  // added unlit (lamps, screens, glowing eyes)
  float specular = 0.0f;            // 0 = matte, 1 = strong highlight

  static void Reflect(Fields<Material>& f) {
    f.Add("color", &Material::color);
    f.Add("texture", &Material::texture);
    f.Add("textureScale", &Material::textureScale);
    f.Add("emission", &Material::emission);
    f.Add("specular", &Material::specular);
  }
  bool transparent() const { return color.a < 0.999f; }
};

}  // namespace engine
