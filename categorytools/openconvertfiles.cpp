// The command line's paths, the question before an existing category file is replaced, and the
// opening of the source, the five work files and the converted file.
#include <cstdint>
#include <cstring>
#include <string>

#include "categorytools/teskorin.h"
#include "common/filecannotopen.h"
#include "console/console.h"
#include "platform/dosfs.h"

namespace teskorin {

int kindofarg(const char* arg) {
  if (std::strcmp(arg, "S") == 0 || std::strcmp(arg, "s") == 0) return 0;
  if (std::strcmp(arg, "L") == 0 || std::strcmp(arg, "l") == 0) return 1;
  return -1;
}

void setpaths(const char* source, int k, const char* workdirarg) {
  kind = k;
  origi.path = source;
  workdir = workdirarg;
  // A trail byte 5Ch (as in 表) is no separator: only a "\" that is a character of its own is.
  bool endsinsep =
      !workdir.empty() && workdir.back() == '\\' && sjisboundary(workdir, workdir.size() - 1);
  if (!endsinsep) workdir += '\\';
  tem1.path = workdir + "TEMP.T1";
  tem2.path = workdir + "TEMP.T2";
  tem22.path = workdir + "TEMP.T22";
  tem3.path = workdir + "TEMP.T3";
  tem44.path = workdir + "TEMP.T44";
  conv.path = workdir + (k == 0 ? "scateg.txt" : "lcateg.txt");
}

namespace {

// Shows the date and time of the existing category file; 1 when the user keeps it (ESC).
int askreplace(const char* catfile, uint16_t date, uint16_t time) {
  clearscreen();
  putcenteredlead("このコンバートファイルは既に存在しています:"_sj, 12, screenrows / 3, 37);
  conprintf(" %s", catfile);
  putcenteredlead("最終更新日時:"_sj, 27, screenrows / 3 + 1, 37);
  conprintf("%d年%d月%d日 "_sj, 1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F);
  conprintf("%d時%d分%d秒\n"_sj, time >> 11, (time >> 5) & 0x3F, 2 * (time & 0x1F));
  putcenterednext("更新しますか (Yes/RET , No/ESC key)"_sj, 37);
  for (;;) {
    int key = getkey();
    if (key == KEYRET) return 0;
    if (key == KEYESC) {
      putcenterednext("コンバートは中止しました."_sj, 37);
      return 1;
    }
  }
}

convertfile* const outputs[] = {&tem1, &tem2, &tem22, &tem3, &tem44, &conv};

}  // namespace

int openconvertfiles(int k) {
  const char* catfile = k == 0 ? "aisign.bin" : "ailoca.bin";
  uint16_t date = 0, time = 0;
  if (plat::dosfiletime(catfile, date, time) && askreplace(catfile, date, time) == 1) return 1;
  // "wb+" would empty the source before convert1 reads it.
  plat::DosFileId source, output;
  if (plat::dosfileid(origi.path, source))
    for (convertfile* f : outputs)
      if (plat::dosfileid(f->path, output) && output == source)
        fatalmessage((f->path + ":オリジナルファイルと同じファイルには出力できません."_sj).c_str());
  origi.stream = plat::dosfopen(origi.path, "rb");
  if (!origi.stream) common::filecannotopen(origi.path.c_str());
  // Fixed names in a directory the user names: never through a link, never a FIFO or device.
  for (convertfile* f : outputs) {
    f->stream = plat::dosfopen(f->path, "wb+", plat::DOSF_NOFOLLOW | plat::DOSF_REGULAR);
    if (!f->stream) common::filecannotopen(f->path.c_str());
  }
  return 0;
}

}  // namespace teskorin
