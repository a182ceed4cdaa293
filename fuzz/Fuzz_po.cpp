// Any text catalogue: read or refused with the file and line named; what is
// read, written back out entry by entry, reads back the same.
#include <cstdint>
#include <string>

#include "engine/content/PoFile.h"
#include "fuzz/FuzzSupport.h"

// Feeds the bytes to ParsePo, prints the entries that come out as a new catalogue and parses that
// one too, comparing the two lists in order. A check that fails aborts the process, which the
// fuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PoFile file;
  std::string error;
  if (!engine::ParsePo(std::string(reinterpret_cast<const char*>(data), size), "fuzz.po", file, error)) {
    fuzz::Check(error.rfind("fuzz.po: ", 0) == 0, "a refused catalogue names itself");
    return 0;
  }
  std::string again;
  for (const engine::PoEntry& e : file.entries) {
    if (e.fuzzy) again += "#, fuzzy\n";
    // An empty context gets no msgctxt line, and the comparison below expects it to come back as
    // empty.
    if (!e.context.empty()) again += "msgctxt " + engine::PoQuote(e.context) + "\n";
    again += "msgid " + engine::PoQuote(e.id) + "\nmsgstr " + engine::PoQuote(e.text) + "\n\n";
  }
  engine::PoFile back;
  fuzz::Check(engine::ParsePo(again, "again.po", back, error), "a catalogue written back reads again");
  // Must come before the loop, which indexes back.entries by the size of file.entries.
  fuzz::Check(back.entries.size() == file.entries.size(), "every entry reads back");
  for (size_t i = 0; i < file.entries.size(); ++i) {
    fuzz::Check(back.entries[i].context == file.entries[i].context && back.entries[i].id == file.entries[i].id &&
                    back.entries[i].text == file.entries[i].text && back.entries[i].fuzzy == file.entries[i].fuzzy,
                "an entry reads back unchanged");
  }
  return 0;
}
