// except1.txt of any content, then the exception test on names taken from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "diagnosis/nolufiles.h"
#include "fuzz/fuzzsession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::workdir();
  fuzz::putfile("except1.txt", data, size);
  std::string text(reinterpret_cast<const char*>(data), size);
  fuzz::run([&] {
    nolu::loadexcept();
    size_t half = text.size() / 2;
    nolu::isexcept(text.substr(0, half), text.substr(half));
    nolu::isexcept(text, text);
  });
  return 0;
}
