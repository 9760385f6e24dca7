// The viewer's loader on a text of any content, with an item mark taken from the input, then
// the viewer itself drawing its first page (its key wait ends the run).
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/viewer.h"
#include "fuzz/fuzzsession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::workdir();
  if (size == 0) return 0;
  int mark = int(data[0]) - 128;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzz::putfile("view.txt", data + 1, size - 1);
  fuzz::run([&] {
    ViewText t;
    loadviewtext(text, mark, t);
    if (t.lineindex.empty() || t.lineindex.back() > t.pno2.size()) __builtin_trap();
    viewtextfile("view.txt", mark);
  });
  return 0;
}
