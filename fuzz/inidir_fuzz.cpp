// ini.dir of any length and content.
#include <cstddef>
#include <cstdint>

#include "diagnosis/nolufiles.h"
#include "fuzz/fuzzsession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::workdir();
  fuzz::putfile("ini.dir", data, size);
  fuzz::run([] {
    nolu::loadinidir("ini.dir");
    // A record without a NUL gives all its 80 bytes, so a length of 80 passes and 81 traps.
    if (nolu::symptomroot.size() > 80 || nolu::helpdir.size() > 80) __builtin_trap();
  });
  return 0;
}
