#pragma once
// The error every save-package operation raises when it cannot do its work.

#include <stdexcept>
#include <string>

namespace platform {

class SaveError : public std::runtime_error {
 public:
  enum class Reason {
    BadRootName,  // the root name cannot name a file
    NotFound,     // the root has no file
    Invalid,      // the file is not a JSON object
    MissingKey,   // the key is not in the root
    WriteFailed,  // the file could not be written (the old one is untouched)
  };

  SaveError(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}
  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

}  // namespace platform
