/*
 * Changes a JSON object in memory and puts it on disk only in Commit, so a writer dropped before
 * that leaves the file as it was. The object starts with the members OpenWriter loaded, which
 * therefore go back out with the new ones.
 */
#include "platform/save/SaveWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/device/AtomicFile.h"
#include "platform/save/SaveDocument.h"
#include "platform/save/SaveError.h"

namespace platform {

namespace {

// The double whose shortest form matches the float's, so 0.4f is stored as
// 0.4 and not as 0.4000000059604645.
double AsStoredNumber(float value) {
  char text[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same float. It
  // writes no terminator, so one byte is held back for the one strtod needs.
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
  if (ec != std::errc()) return value;
  *end = '\0';
  return std::strtod(text, nullptr);
}

}  // namespace

SaveWriter::SaveWriter(std::string path, std::unique_ptr<Members> members)
    : path_(std::move(path)), members_(std::move(members)) {}
SaveWriter::SaveWriter(SaveWriter&&) noexcept = default;
SaveWriter& SaveWriter::operator=(SaveWriter&&) noexcept = default;
SaveWriter::~SaveWriter() = default;

void SaveWriter::Write(std::string_view key, float value) {
  // Checked before the object is touched, so a refused value leaves the old one in place.
  if (!std::isfinite(value)) {
    throw SaveError(SaveError::Reason::Invalid,
                    "cannot save '" + std::string(key) + "': the value is not a finite number");
  }
  members_->object[std::string(key)] = AsStoredNumber(value);
}

void SaveWriter::Write(std::string_view key, int value) {
  members_->object[std::string(key)] = value;
}

void SaveWriter::Commit() {
  // A key with invalid UTF-8 would otherwise make dump raise the JSON library's own exception.
  std::string text =
      members_->object.dump(2, ' ', false, save_detail::Json::error_handler_t::replace) + "\n";
  std::string error;
  if (!engine::WriteFileAtomically(path_, text, error)) {
    throw SaveError(SaveError::Reason::WriteFailed, "cannot save: " + error);
  }
}

}  // namespace platform
