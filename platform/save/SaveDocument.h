#pragma once
// Inside the save package: the JSON object of one root, and reading it from
// its file. Not for use outside platform/save.

#include <nlohmann/json.hpp>

#include <string>

#include "platform/save/SaveReader.h"
#include "platform/save/SaveWriter.h"

namespace platform::save_detail {

using Json = nlohmann::ordered_json;  // keeps members in file order

struct Document {
  Json object = Json::object();
};

// The root's JSON object. Raises SaveError: NotFound when there is no file,
// Invalid when it cannot be read or is not a JSON object.
Document LoadDocument(const std::string& path);

}  // namespace platform::save_detail

namespace platform {
struct SaveWriter::Members : save_detail::Document {};
struct SaveReader::Members : save_detail::Document {};
}  // namespace platform
