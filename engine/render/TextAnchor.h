#pragma once

namespace engine {

// Where text sits in its box (interface texts) or around its point (3D labels).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

}  // namespace engine
