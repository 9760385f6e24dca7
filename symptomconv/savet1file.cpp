// T1 save ("Ｔ１ファイルセーブ画面"): the marked display copy TEMP.T1 copied beside the source as
// <name>.T1, with a prompt before an existing file is overwritten.
#include <vector>

#include "console/console.h"
#include "platform/dosfs.h"
#include "symptomconv/pivar.h"
#include "symptomconv/streams.h"

namespace pivar {

namespace {

void drawt1screen() {
  clearscreen();
  drawkeybar(screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(9, "No", screencols);
  drawkeylabel(10, "Yes", screencols);
  fillbar(screencols, 1, screenrows, 46);
  putcentered("Ｔ１ファイルセーブ画面"_sj, screenrows, 46);
}

bool overwriteagreed(const std::string& path) {
  int row = screenrows / 3;
  putcenteredlead("このファイルは既に存在しています:"_sj, int(path.size()), row, 37);
  conprintf("%s\n", path.c_str());
  putcentered("オーバーライトしますか？(Yes/RET or f.10  No/ESC or f.9)"_sj, row + 2, 37);
  for (;;) {
    switch (getkey()) {
      case KEYRET:
      case KEYF10:
        return true;
      case KEYESC:
      case KEYF9:
        putcentered("テンポラリーファイルのセーブは中止しました."_sj, row + 4, 37);
        return false;
      case KEYF2:
        quitprogram();
      default:
        break;
    }
  }
}

// Two texts centred as one block on the failure line, then the closing line.
void savefailed(const std::string& first, const std::string& second) {
  putcenteredlead(first.c_str(), int(second.size()), screenrows / 3 + 4, 41);
  conputs(second);
  putcenterednext("ファイルをセーブできませんでした."_sj, 41);
}

}  // namespace

void savet1file(int k) {
  std::string path;
  if (!replaceextension(cfilname[size_t(k)], ".T1", path))
    fatalmessage("Null Pointer Access:error");
  drawt1screen();
  // The source TEMP.KWT beside the work files: its .T1 is TEMP.T1 itself, already saved.
  plat::DosFileId target, t1;
  if (plat::dosfileid(path, target) && plat::dosfileid(conv.t1path, t1) && target == t1) {
    putcentered("セーブしました."_sj, screenrows / 3 + 4, 37);
    return;
  }
  if (plat::dosexists(path) && !overwriteagreed(path)) return;
  // TEMP.T1 from its start: the open stream of this conversion, else the file by its path.
  FILE* in = conv.t1;
  if (in) {
    flushrewind(in, conv.t1path);
  } else if (!(in = plat::dosfopen(conv.t1path, "rb", plat::DOSF_REGULAR))) {
    notifyfilemissing(conv.t1path.c_str());
    return;
  }
  FILE* out = plat::dosfopen(path, "wb+", plat::DOSF_REGULAR);
  if (!out) {
    if (in != conv.t1) plat::dosfclose(in);
    savefailed("This file cannot open:", path);
    return;
  }
  std::vector<char> piece(PIECE);
  size_t n;
  bool written = true;
  while ((n = std::fread(piece.data(), 1, piece.size(), in)) > 0)
    if (std::fwrite(piece.data(), 1, n, out) != n) written = false;
  if (std::ferror(in)) fatalreaderror(conv.t1path.c_str());
  if (in == conv.t1)
    std::rewind(in);
  else
    plat::dosfclose(in);
  written = std::fflush(out) == 0 && written;
  written = plat::dosfclose(out) == 0 && written;
  if (!written) {
    savefailed(path, "の書き込みエラーが発生しました."_sj);
    return;
  }
  putcenterednext("セーブしました."_sj, 37);
}

}  // namespace pivar
