// Starting other programs: replacing this one, or running one and waiting with the screen
// saved and given back.
#include <cstdio>

#include "console/console.h"

bool programexists(const char* dosname) {
  return !plat::findprogram(dosname).empty();
}

plat::StartFailure replaceprogram(const char* dosname, const std::vector<std::string>& args) {
  closeconsole();
  // A successful exec discards whatever is still in the stdio buffers, so they are emptied first.
  std::fflush(nullptr);
  return plat::execprogram(dosname, args);
}

namespace {
// The steps shared by runwaited and runshell; start is the part that differs.
plat::StartFailure waited(plat::StartFailure (*start)(const char*, const std::vector<std::string>&),
                          const char* dosname, const std::vector<std::string>& args,
                          StartReport report) {
  int x, y;
  getcursor(x, y);
  savescreen(buff);
  clearscreen();
  // Buffered output would otherwise appear after the child's own.
  std::fflush(nullptr);
  plat::StartFailure f = start(dosname, args);
  // The screen is restored right after this, so a report that should be read has to wait for the
  // user itself.
  if (f != plat::StartFailure::None && report) report(f);
  setbold();
  restorescreen(buff);
  locate(x, y);
  return f;
}
}  // namespace

plat::StartFailure runwaited(const char* dosname, const std::vector<std::string>& args,
                             StartReport report) {
  return waited(
      [](const char* n, const std::vector<std::string>& a) { return plat::spawnprogram(n, a); },
      dosname, args, report);
}

plat::StartFailure runshell(StartReport report) {
  // The empty name and list merely fill the signature of start; the lambda ignores both.
  return waited([](const char*, const std::vector<std::string>&) { return plat::spawnshell(); }, "",
                {}, report);
}
