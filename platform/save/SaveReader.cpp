/*
 * Answers key lookups from a JSON object that SaveFile loaded beforehand, so no call here reads
 * the file and later commits do not show in an open reader.
 */
#include "platform/save/SaveReader.h"

#include "platform/save/SaveDocument.h"
#include "platform/save/SaveError.h"

namespace platform {

SaveReader::SaveReader(std::string path, std::unique_ptr<Members> members)
    : path_(std::move(path)), members_(std::move(members)) {}
// Defaulted here and not in the header, because Members is a complete type only in this file.
SaveReader::SaveReader(SaveReader&&) noexcept = default;
SaveReader& SaveReader::operator=(SaveReader&&) noexcept = default;
SaveReader::~SaveReader() = default;

bool SaveReader::HasKey(std::string_view key) const {
  return members_->object.contains(key);
}

std::string SaveReader::ReadText(std::string_view key) const {
  auto it = members_->object.find(key);
  if (it == members_->object.end()) {
    throw SaveError(SaveError::Reason::MissingKey,
                    "'" + std::string(key) + "' is not in the saved data at '" + path_ + "'");
  }
  if (it->is_string()) return it->get<std::string>();
  // Indent -1 gives compact text on one line, and invalid UTF-8 is replaced instead of raising.
  return it->dump(-1, ' ', false, save_detail::Json::error_handler_t::replace);
}

}  // namespace platform
