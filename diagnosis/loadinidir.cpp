// The settings file ini.dir: two 80-byte records, the symptom-file root and the help directory.
#include <cstdio>
#include <cstring>

#include "console.h"
#include "dosfs.h"
#include "nolufiles.h"

std::string symptomroot;
std::string helpdir;

namespace {
// The records as the reader fills them; one spare byte keeps a record without NUL terminated.
char inirecord[2][INIRECORD + 1];
}  // namespace

void loadinidir(const char* path) {
  FILE* f = plat::dosfopen(path, "rb");
  if (!f) fatalmessage("初期設定をini.dirよりロードできない"_sj);
  long pos = 0;
  bool ended = false;  // the current record has had its NUL
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    long record = pos / INIRECORD;
    int col = int(pos % INIRECORD);
    if (col == 0) ended = false;
    if (record < 2 && !ended) {
      inirecord[record][col] = char(c);
      if (c == 0) ended = true;
    }
    ++pos;
  }
  if (std::ferror(f)) fatalmessage("ini.dirの読み出しエラーが発生しました."_sj);
  plat::dosfclose(f);
  symptomroot.assign(inirecord[0], strnlen(inirecord[0], INIRECORD));
  helpdir.assign(inirecord[1], strnlen(inirecord[1], INIRECORD));
}
