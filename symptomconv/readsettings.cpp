// The settings file cini.dir: four 80-byte records, the source, converted, work and help
// directories.
#include "common/dirrecord.h"
#include "console/console.h"
#include "symptomconv/pivar.h"

namespace pivar {

std::array<std::string, CDIRRECORDS> cdir;

namespace {
// The records as the reader fills them: a record keeps what a shorter file does not reach.
std::array<common::dirrecord, CDIRRECORDS> records{};
}  // namespace

void resetsettings() {
  records = {};
  for (std::string& d : cdir) d.clear();
}

void readsettings(const char* path) {
  common::recordresult r = common::readdirrecords(path, records.data(), CDIRRECORDS);
  if (r == common::recordresult::cannotopen) fatalfilemissing(path);
  if (r == common::recordresult::readerror)
    fatalmessage("cini.dirの読み出しエラーが発生しました."_sj);
  // A record without a NUL is its first 79 bytes, as a NUL-terminated record of 80 would hold.
  for (int k = 0; k < CDIRRECORDS; ++k)
    cdir[size_t(k)] = common::recordtext(records[size_t(k)]).substr(0, common::DIRRECORD - 1);
}

}  // namespace pivar
