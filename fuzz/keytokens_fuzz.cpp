// The headless key-token file of any content.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<plat::BiosKey> keys;
  std::string error;
  plat::parsekeytokens(text, keys, error);
  if (keys.size() > size) __builtin_trap();  // every key comes from at least one byte
  return 0;
}
