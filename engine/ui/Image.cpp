/*
 * Registers Image's fields by name for reflection, including color and raycastTarget, which it
 * inherits from Graphic.
 */
#include "engine/ui/Image.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image, [](Fields<Image>& f) {
  f.Add("color", &Image::color);
  f.Add("raycastTarget", &Image::raycastTarget);
  f.Add("sprite", &Image::sprite);
  f.Add("preserveAspect", &Image::preserveAspect);
  f.Add("fillAmount", &Image::fillAmount);
});

}  // namespace engine
