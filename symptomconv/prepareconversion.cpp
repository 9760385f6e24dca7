// The set-up of a conversion ("コンバートファイルセーブ画面"): the overwrite prompt for an existing
// symptom file with its date and time, then the five streams of the conversion and the printer.
#include <cstdint>

#include "console/console.h"
#include "platform/dosfs.h"
#include "symptomconv/pivar.h"

namespace pivar {

namespace {

void drawsavescreen(const char* title) {
  clearscreen();
  drawkeybar(screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(9, "No", screencols);
  drawkeylabel(10, "Yes", screencols);
  fillbar(screencols, 1, screenrows, 46);
  putcentered(title, screenrows, 46);
}

// The prompt over an existing output; true when the user agrees to overwrite it.
bool overwriteagreed() {
  const std::string& path = conv.outputpath;
  int row = screenrows / 3;
  putcenteredlead("このコンバートファイルは既に存在しています:"_sj, int(path.size()), row, 37);
  conputs(path);
  uint16_t date = 0, time = 0;
  // A file that vanished between the access test and this read shows no date line.
  if (plat::dosfiletime(path, date, time)) {
    putcenteredlead("最終更新日時:"_sj, 27, row + 1, 37);
    conprintf("%d年%d月%d日 %d時%d分%d秒\n"_sj, (date >> 9) + 1980, (date >> 5) & 0x0F, date & 0x1F,
              time >> 11, (time >> 5) & 0x3F, (time & 0x1F) * 2);
  }
  putcentered("オーバーライトしますか (Yes/RET or f.10 , No/ESC or f.9)"_sj, row + 3, 37);
  for (;;) {
    switch (getkey()) {
      case KEYRET:
      case KEYF10:
        return true;
      case KEYESC:
      case KEYF9:
        conputs(" コンバートは中止しました.\n"_sj);
        return false;
      case KEYF2:
        quitprogram();
      default:
        break;
    }
  }
}

}  // namespace

int prepareconversion() {
  drawsavescreen("コンバートファイルセーブ画面"_sj);
  if (plat::dosexists(conv.outputpath) && !overwriteagreed()) return DECLINED;
  const std::string& temp = cdir[TEMPDIR];
  conv.t1path = temp + "TEMP.T1";
  conv.t2path = temp + "TEMP.T2";
  conv.t3path = temp + "TEMP.T3";
  // Only regular files: a FIFO or a device named like a source would hold the program.
  conv.source = plat::dosfopen(conv.sourcepath, "rb", plat::DOSF_REGULAR);
  if (!conv.source) return CANNOTOPEN;
  for (auto [stream, path] : {std::pair{&conv.t1, &conv.t1path}, std::pair{&conv.t2, &conv.t2path},
                              std::pair{&conv.t3, &conv.t3path}}) {
    *stream = plat::dosfopen(*path, "wb+", plat::DOSF_NOFOLLOW | plat::DOSF_REGULAR);
    if (!*stream) fatalmessage(path->c_str());
  }
  // Opened without truncating: a conversion that fails its syntax check keeps the last good
  // symptom file. Stage 2 empties it before it writes.
  conv.output = plat::dosfopen(conv.outputpath, "wb+", plat::DOSF_KEEP | plat::DOSF_REGULAR,
                               &conv.outputcreated);
  if (!conv.output) {
    closeconversion();
    return CANNOTOPEN;
  }
  openprinter();
  return PREPARED;
}

}  // namespace pivar
