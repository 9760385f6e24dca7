// BLOMET's tree building on a category text of any content, of either kind (the first byte
// chooses), and the bytes of the file it would write.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "categorytools/blomet.h"
#include "common/categoryfile.h"
#include "fuzz/fuzzsession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::workdir();
  if (size == 0) return 0;
  const char* name = (data[0] & 1) ? "scateg.txt" : "lcateg.txt";
  fuzz::putfile(name, data + 1, size - 1);
  fuzz::run([&] {
    const blomet::catkind* kind = blomet::choosekind(name);
    if (!kind) __builtin_trap();
    std::FILE* text = std::fopen(name, "rb");
    if (!text) std::abort();
    std::vector<common::catrecord> table;
    int n = 0;
    try {
      n = blomet::buildcategories(*kind, table, text, name);
    } catch (...) {
      std::fclose(text);
      throw;
    }
    std::fclose(text);
    common::categoryfilebytes(table, n, kind->sign);
  });
  return 0;
}
