// The ANSI.SYS interpreter on arbitrary program output: the cursor never leaves the screen.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzsession.h"
#include "platform/ansisys.h"
#include "platform/vram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::workdir();
  plat::ansireset();
  if (size == 0) return 0;
  const char* p = reinterpret_cast<const char*>(data + 1);
  if (data[0] & 1)
    plat::ansiwrite(p, size - 1);
  else
    plat::ansitext(p, size - 1);
  const auto& s = plat::screen();
  if (s.cx < 0 || s.cy < 0 || s.cx >= s.cols || s.cy >= s.rows) __builtin_trap();
  return 0;
}
