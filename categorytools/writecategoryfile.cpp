// Writing the category file of a built table: its bytes from the shared format, and the safe
// replacement of the old file (temporary file, every write tested, rename only after a complete
// write).
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "categorytools/blomet.h"
#include "common/categoryfile.h"
#include "console/console.h"
#include "platform/dosfs.h"

namespace blomet {

namespace {

[[noreturn]] void writefailed(const catkind& kind) {
  plat::dosremove(kind.tempname);
  fatalmessage((std::string(kind.filename) + "の書き込みエラーが発生しました."_sj).c_str());
}

}  // namespace

bool writeandclose(FILE* f, const std::vector<uint8_t>& bytes) {
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = plat::dosfclose(f) == 0 && ok;
  return ok;
}

void savecategories(const catkind& kind, const std::vector<catrecord>& table, int n) {
  std::vector<uint8_t> bytes;
  try {
    bytes = common::categoryfilebytes(table, n, kind.sign);
  } catch (const std::bad_alloc&) {
    fatalnomemory(kind.filename);
  }
  FILE* f = plat::dosfopen(kind.tempname, "wb");
  if (!f) filecannotopen(kind.filename);
  if (!writeandclose(f, bytes)) writefailed(kind);
  // On disk, then in the old file's place in one step (the DOS rename refuses an existing
  // target).
  if (plat::dosreplace(kind.tempname, kind.filename) != 0) writefailed(kind);
}

void savescateg(int n) {
  savecategories(signkind, scateg, n);
}
void savelcateg(int n) {
  savecategories(locakind, lcateg, n);
}

}  // namespace blomet
