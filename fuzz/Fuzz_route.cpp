// Route and other game-side JSON files through the document reader: any text
// either parses or is refused with a message naming the source, and what parses
// prints as JSON that parses again to the same text.
#include <cstdint>
#include <string>

#include "engine/core/JsonDocument.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::JsonValue doc;
  std::string error;
  if (!engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "route.json", doc, error)) {
    fuzz::Check(error.rfind("route.json: ", 0) == 0, "a refused document is named");
    return 0;
  }
  std::string text = doc.Dump();
  engine::JsonValue again;
  fuzz::Check(engine::ParseJson(text, "again", again, error), "printed JSON parses");
  fuzz::Check(again.Dump() == text, "printing is stable");
  return 0;
}
