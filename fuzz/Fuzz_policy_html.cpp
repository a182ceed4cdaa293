// Any page as the policy text: read into title and blocks without crashing;
// every block is of a known kind.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/device/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::HtmlText page = platform::ParseHtmlText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& block : page.blocks)
    fuzz::Check(block.kind == platform::HtmlBlock::Kind::Heading || block.kind == platform::HtmlBlock::Kind::Paragraph ||
                    block.kind == platform::HtmlBlock::Kind::ListItem,
                "a block has a known kind");
  return 0;
}
