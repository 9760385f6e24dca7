// The settings records of which ini.dir and cini.dir are made, read and written.
#include "common/dirrecord.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "console/sjis.h"
#include "platform/dosfs.h"

namespace common {

namespace {

// Where a new settings file is written before it takes the old one's place: beside it, under
// its name with the extension "tmp" ("$$$" for a file whose own extension is "tmp").
std::string temppath(const std::string& path) {
  size_t name = 0;
  for (size_t i = 0; i < path.size(); i += sjischarlen(path, i))
    if (path[i] == '\\' || path[i] == '/' || path[i] == ':') name = i + 1;
  size_t dot = path.rfind('.');
  std::string stem = dot != std::string::npos && dot >= name ? path.substr(0, dot) : path;
  std::string ext = path.substr(stem.size());
  for (char& c : ext) c = char(std::tolower(uint8_t(c)));
  return stem + (ext == ".tmp" ? ".$$$" : ".tmp");
}

// Writes the records and closes the stream; false when any of it failed.
bool writeandclose(FILE* f, const dirrecord* records, int n) {
  bool ok = true;
  for (int k = 0; k < n; ++k)
    ok = std::fwrite(records[k].data(), 1, DIRRECORD, f) == size_t(DIRRECORD) && ok;
  ok = std::fflush(f) == 0 && !std::ferror(f) && ok;
  return plat::dosfclose(f) == 0 && ok;
}

}  // namespace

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
  // A link or a device in the file's place is written through as it stands: a device holds
  // nothing to lose, and a link keeps naming the file the user put behind it.
  if (plat::dosentrykind(path) == plat::DosEntryKind::other) {
    FILE* f = plat::dosfopen(path, "wb");
    if (!f) return recordresult::cannotopen;
    return writeandclose(f, records, n) ? recordresult::ok : recordresult::writeerror;
  }
  // Anything else is replaced by a whole new file only, so a failed write leaves it as it was.
  std::string temp = temppath(path);
  FILE* f = plat::dosfopen(temp, "wb", plat::DOSF_NOFOLLOW | plat::DOSF_REGULAR);
  if (!f) return recordresult::cannotopen;
  if (!writeandclose(f, records, n) || plat::dosreplace(temp, path) != 0) {
    plat::dosremove(temp);
    return recordresult::writeerror;
  }
  return recordresult::ok;
}

}  // namespace common
