#pragma once
// A colour picture (an RGBA8 Picture made by code or decoded from a file)
// drawn in its rectangle and multiplied by the colour. With preserveAspect
// the picture keeps its proportions and is centred in the rectangle.

#include <memory>

#include "engine/render/Picture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  std::shared_ptr<const Picture> picture;
  bool preserveAspect = true;
};

}  // namespace engine
