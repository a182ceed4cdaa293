#pragma once
// Named boolean parameters that drive a character's pose. The procedural rigs
// (engine/anim) read them; scripts set them.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
 public:
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Every parameter set so far (or declared in content), in name order.
  const std::map<std::string, bool, std::less<>>& parameters() const { return params_; }
  // Parameters declared in content, all false at start.
  std::vector<std::string> declared;
  float speed = 1.0f;

 protected:
  void OnAwakeInternal() override;

 private:
  std::map<std::string, bool, std::less<>> params_;
};

}  // namespace engine
