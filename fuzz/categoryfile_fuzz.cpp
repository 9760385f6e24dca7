// aisign.bin and ailoca.bin of any content: NOLU's first-use loading with its index. The first
// byte chooses the file the rest stands for; the other file is a valid empty one.
#include <cstddef>
#include <cstdint>

#include "diagnosis/voro.h"
#include "fuzz/fuzzsession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::workdir();
  if (size == 0) return 0;
  static const uint8_t empty[] = {0, 0};  // N = 0
  bool sign = data[0] & 1;
  fuzz::putfile(sign ? "aisign.bin" : "ailoca.bin", data + 1, size - 1);
  fuzz::putfile(sign ? "ailoca.bin" : "aisign.bin", empty, sizeof empty);
  fuzz::run([] {
    nolu::catloaded = 0;
    nolu::loadcategories();
  });
  return 0;
}
