/*
 * Registers the fields of Text for reflection, each under its own name, and turns an alignment
 * name into a TextAnchor.
 */
#include "engine/ui/Text.h"

#include <array>

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text, [](Fields<Text>& f) {
  f.Add("text", &Text::text);
  f.Add("fontSize", &Text::fontSize);
  f.Add("color", &Text::color);
  f.Add("alignment", &Text::alignment);
  f.Add("wrap", &Text::wrap);
  f.Add("bestFit", &Text::bestFit);
  f.Add("minSize", &Text::minSize);
  f.Add("maxSize", &Text::maxSize);
  f.Add("lineSpacing", &Text::lineSpacing);
  f.Add("raycastTarget", &Text::raycastTarget);
});

TextAnchor TextAnchorFromName(const std::string& name) {
  // The index is cast straight to TextAnchor, so this order must match the enumerators:
  // "MiddleCenter" is found at 4 and becomes value 4. Matching is exact, including case.
  static const std::array<const char*, 9> names = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                   "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                   "LowerLeft",  "LowerCenter",  "LowerRight"};
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<TextAnchor>(i);
  return TextAnchor::UpperLeft;
}

}  // namespace engine
