#pragma once
// The one way scripts show a message to the player: a hint box that stays for
// a few seconds. While a box is on screen, further messages are dropped.

#include <string>

namespace engine {
class Behaviour;
class World;
}  // namespace engine

namespace game {

class HintBox {
 public:
  static constexpr const char* kObjectName = "infobox";
  static constexpr const char* kResource = "UI/infobox";

  // Shows `text` unless a hint box is already on screen. True when a box was
  // created for this message.
  static bool Show(engine::Behaviour& from, const std::string& text);
  static bool Show(engine::World& world, const std::string& text);
  // A hint box is on screen.
  static bool Showing(const engine::World& world);
};

}  // namespace game
