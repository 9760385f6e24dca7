// The settings records of which ini.dir and cini.dir are made, read and written.
#include "common/dirrecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dosfs.h"

namespace common {

recordresult readdirrecords(const std::string& path, dirrecord* records, int n, int* reached) {
  // A settings file is a regular file: a device or a FIFO in its place would never end.
  FILE* f = plat::dosfopen(path, "rb", plat::DOSF_REGULAR);
  if (!f) return recordresult::cannotopen;
  long pos = 0;
  bool ended = false;  // the current record has had its NUL
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    long record = pos / DIRRECORD;
    int col = int(pos % DIRRECORD);
    if (col == 0) ended = false;
    if (record < n && !ended) {
      records[record][size_t(col)] = char(c);
      if (c == 0) ended = true;
    }
    ++pos;
  }
  bool failed = std::ferror(f) != 0;
  plat::dosfclose(f);
  if (reached) *reached = int(std::min<long>(n, (pos + DIRRECORD - 1) / DIRRECORD));
  return failed ? recordresult::readerror : recordresult::ok;
}

std::string recordtext(const dirrecord& record) {
  return std::string(record.data(), strnlen(record.data(), DIRRECORD));
}

dirrecord makerecord(const std::string& value) {
  dirrecord r{};
  std::memcpy(r.data(), value.data(), std::min(value.size(), size_t(DIRRECORD)));
  return r;
}

recordresult writedirrecords(const std::string& path, const dirrecord* records, int n) {
  FILE* f = plat::dosfopen(path, "wb");
  if (!f) return recordresult::cannotopen;
  for (int k = 0; k < n; ++k) std::fwrite(records[k].data(), 1, DIRRECORD, f);
  bool failed = std::fflush(f) != 0 || std::ferror(f);
  if (plat::dosfclose(f) != 0 || failed) return recordresult::writeerror;
  return recordresult::ok;
}

}  // namespace common
