// What every fuzz target shares: one headless session in a scratch directory (the current
// directory of the run), the program's end caught instead of leaving the process, and input
// bytes written as the file a reader opens.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "platform/session.h"

namespace fuzz {

// Thrown by the exit seam: a fatal message is a correct answer to bad input.
struct ProgramEnd {
  int status;
};

// The scratch directory; the session is started once per process with no keys, so a fatal
// message's key wait ends the program at once.
inline const std::string& workdir() {
  // Never destroyed: the clean-up at exit still needs it.
  static const std::string& dir = *new std::string([] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "suitefuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    std::filesystem::current_path(tmpl);
    std::FILE* keys = std::fopen("keys", "w");
    if (!keys) std::abort();
    std::fclose(keys);
    unsetenv("DOSCON_PRN");
    setenv("DOSCON_DRIVE_C", tmpl.c_str(), 1);
    plat::sessionstart("", {.keyfile = tmpl + "/keys", .size = "80x25"});
    plat::setexithook([](int status) { throw ProgramEnd{status}; });
    return tmpl;
  }());
  static const bool cleanup = std::atexit([] { std::filesystem::remove_all(dir); }) == 0;
  (void)cleanup;
  return dir;
}

// The input as a file of the scratch directory.
inline void putfile(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// Runs one input with an open console; the program's end through a fatal screen is caught.
template <typename F>
void run(F&& body) {
  workdir();
  printeroff = 1;
  initconsole();
  try {
    body();
  } catch (const ProgramEnd&) {
    return;  // the console was closed by the end
  }
  closeconsole();
}

}  // namespace fuzz
