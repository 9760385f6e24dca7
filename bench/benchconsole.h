// A headless console for the benchmarks, opened once per process: no key to read, no frames.
#pragma once
#include <cstdlib>
#include <fstream>

#include "console/console.h"
#include "platform/session.h"

inline void benchconsole() {
  static bool done = false;
  if (done) return;
  const char* keys = "/tmp/suite-bench-keys";
  std::ofstream(keys) << "";
  setenv("DOSCON_KEYS", keys, 1);
  setenv("DOSCON_SIZE", "80x25", 1);
  unsetenv("DOSCON_SCREEN");
  plat::sessionstart("");
  initconsole();
  done = true;
}
