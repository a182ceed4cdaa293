/*
 * Exposes the label's fields to reflection, turns its anchor name into an enum value, and lists
 * the label with the render system's texts while it is active.
 */
#include "engine/render/TextMesh.h"

#include <strings.h>

#include <array>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextMesh, [](Fields<TextMesh>& f) {
  f.Add("text", &TextMesh::text);
  f.Add("size", &TextMesh::size);
  f.Add("color", &TextMesh::color);
  f.Add("anchor", &TextMesh::anchor);
});

TextAnchor TextMesh::anchorKind() const {
  // Must keep the order of TextAnchor, since the index is cast to it: "MiddleRight" is 5. An
  // unknown name falls back to MiddleCenter.
  static const std::array<const char*, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                "LowerLeft",  "LowerCenter",  "LowerRight"};
  for (size_t i = 0; i < names.size(); ++i)
    if (strcasecmp(anchor.c_str(), names[i]) == 0) return static_cast<TextAnchor>(i);
  return TextAnchor::MiddleCenter;
}

void TextMesh::OnBecameActive() { world().GetSystem<RenderSystem>().texts().Add(this); }
void TextMesh::OnBecameInactive() { world().GetSystem<RenderSystem>().texts().Remove(this); }
void TextMesh::OnRemoved() {
  // The render system may be absent here, so it is looked up and checked first.
  if (auto* s = world().FindSystem<RenderSystem>()) s->texts().Remove(this);
}

}  // namespace engine
