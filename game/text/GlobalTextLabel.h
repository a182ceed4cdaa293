#pragma once
// Puts one of the message tables' texts (VariblesGlobalText, by field name
// such as "Text31") on the interface text of its own object when the object
// enters the scene.

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class GlobalTextLabel : public engine::Behaviour {
 public:
  std::string Field;  // "Text1" ... "Text61", "NO_translate1", "NO_translate2"

  void Start() override;
  // The field's current text; false for a name that is not a field.
  static bool Lookup(const std::string& field, std::string& out);
};

}  // namespace game
