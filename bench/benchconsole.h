// A headless console for the benchmarks, opened once per process: no key to read, no frames.
#pragma once
#include <fstream>

#include "console/console.h"
#include "platform/session.h"

inline void benchconsole() {
  static bool done = false;
  if (done) return;
  const char* keys = "/tmp/suite-bench-keys";
  std::ofstream(keys) << "";
  plat::sessionstart("", {.keyfile = keys});
  initconsole();
  done = true;
}
