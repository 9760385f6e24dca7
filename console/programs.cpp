// Starting other programs: replacing this one, or running one and waiting with the screen
// saved and given back.
#include <cstdio>

#include "console/console.h"
#include "platform/process.h"

bool programexists(const char* dosname) {
  return !plat::findprogram(dosname).empty();
}

int replaceprogram(const char* dosname, const std::vector<std::string>& args) {
  closeconsole();
  std::fflush(nullptr);
  plat::StartFailure f = plat::execprogram(dosname, args);
  return f == plat::StartFailure::None ? 0 : -1;
}

namespace {
int waited(plat::StartFailure (*start)(const char*, const std::vector<std::string>&),
           const char* dosname, const std::vector<std::string>& args) {
  int x, y;
  getcursor(x, y);
  savescreen(buff);
  clearscreen();
  std::fflush(nullptr);
  plat::StartFailure f = start(dosname, args);
  setbold();
  restorescreen(buff);
  locate(x, y);
  return f == plat::StartFailure::None ? 0 : -1;
}
}  // namespace

int runwaited(const char* dosname, const std::vector<std::string>& args) {
  return waited(
      [](const char* n, const std::vector<std::string>& a) { return plat::spawnprogram(n, a); },
      dosname, args);
}

int runshell() {
  return waited([](const char*, const std::vector<std::string>&) { return plat::spawnshell(); }, "",
                {});
}
