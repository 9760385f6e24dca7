// The files of one conversion: the source, the five work files and the converted file, their
// start state, and reading and writing them with every failure named.
#include <cstdio>
#include <string>

#include "categorytools/teskorin.h"
#include "console/console.h"
#include "platform/dosfs.h"

namespace teskorin {

// The stages share these files as globals: each reads its input whole with readrest, stores its
// result with writebytes, and rewinds both so that the next reader starts at the first byte.
// closeconvertfiles ends the work and clears the streams, but the paths stay for viewing and
// deleting.
convertfile origi, tem1, tem2, tem22, tem3, tem44, conv;
std::string workdir;
int kind = 0;

const char* const REDMARK = "\x1b[0;1;40;31m";
const char* const WHITEMARK = "\x1b[0;1;40;37m";

void resetteskorin() {
  for (convertfile* f : {&origi, &tem1, &tem2, &tem22, &tem3, &tem44, &conv}) *f = convertfile{};
  workdir.clear();
  kind = 0;
}

std::string readrest(convertfile& f) {
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.stream)) > 0) data.append(buf, n);
  // fread gives 0 at the end and on an error alike; only ferror tells them apart.
  if (std::ferror(f.stream)) fatalreaderror(f.path.c_str());
  return data;
}

void writefailed(const std::string& path) {
  fatalmessage((path + "の書き込みエラーが発生しました."_sj).c_str());
}

void writebytes(convertfile& f, const std::string& bytes) {
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.stream) == bytes.size();
  // The flush brings out errors of bytes still buffered, and it runs even after a short write.
  if (std::fflush(f.stream) != 0 || !ok) writefailed(f.path);
}

void rewindfile(convertfile& f) {
  std::rewind(f.stream);
}

void closeconvertfiles() {
  if (origi.stream) {
    int r = plat::dosfclose(origi.stream);
    origi.stream = nullptr;
    if (r != 0) fatalreaderror(origi.path.c_str());
  }
  for (convertfile* f : {&tem1, &tem2, &tem22, &tem3, &tem44, &conv}) {
    if (!f->stream) continue;
    int r = plat::dosfclose(f->stream);
    // Cleared before the result is checked, so a second call skips this file.
    f->stream = nullptr;
    if (r != 0) writefailed(f->path);
  }
}

}  // namespace teskorin
