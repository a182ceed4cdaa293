#pragma once
// Reads members of one save root. Made by SaveFile::OpenReader.

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class SaveReader {
 public:
  SaveReader(SaveReader&&) noexcept;
  SaveReader& operator=(SaveReader&&) noexcept;
  ~SaveReader();

  bool HasKey(std::string_view key) const;
  // The member's value as text: a string as it is, a number in its shortest
  // decimal form ("0.4", "2"), anything else as JSON text.
  // Raises SaveError (MissingKey) if the key is missing.
  std::string ReadText(std::string_view key) const;

  struct Members;  // the JSON object read

 private:
  friend class SaveFile;
  SaveReader(std::string path, std::unique_ptr<Members> members);
  std::string path_;
  std::unique_ptr<Members> members_;
};

}  // namespace platform
