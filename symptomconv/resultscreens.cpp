// The two result screens of a conversion: the error screen over stage 1's error lines, and the
// success screen with the views of the source, the symptom file and TEMP.T1.
#include "console/console.h"
#include "platform/dosfs.h"
#include "symptomconv/pivar.h"

namespace pivar {

namespace {
// f.3 on either screen: the save screen over the result screen, which comes back at once.
void t1save(int k) {
  int x, y;
  getcursor(x, y);
  savescreen(buff);
  savet1file(k);
  restorescreen(buff);
  locate(x, y);
}
}  // namespace

void viewsaved(const std::string& path) {
  viewsavedfile(path.c_str(), -1, buff);
}

void errorscreen(int k) {
  drawkeybar(screencols);
  drawkeylabel(1, "HELP", screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(3, "T1save", screencols);
  drawkeylabel(5, "pfeed", screencols);
  drawkeylabel(9, "T1type", screencols);
  drawkeylabel(10, "最初"_sj, screencols);
  int row = screenrows / 3;
  putcenteredlead("オリジナルファイルにエラーあり:"_sj, 8, row, 41);
  conprintf("%d箇所"_sj, errorcount);
  filestatus[size_t(k)] = FAILED;
  // The output is removed only when this conversion made it: a failed re-conversion keeps the
  // last good symptom file, which stage 2 never touched.
  closechecked(conv.output, conv.outputpath);
  if (conv.outputcreated) plat::dosremove(conv.outputpath);
  errorcount = 0;
  putcentered("エディタで訂正後,再度コンバートして下さい."_sj, row + 2, 37);
  putcentered("ESC or f.10で最初のメニュー画面に戻ります."_sj, row + 4, 37);
  for (;;) {
    switch (getkey()) {
      case KEYF1:
        showhelpfile("cstop.hlp", cdir[HELPDIR].c_str(), 1);
        break;
      case KEYF2:
        quitprogram();
      case KEYF3:
        t1save(k);
        break;
      case KEYF5:
        if (printerstream) prnformfeed();
        break;
      case KEYF9:
        closechecked(conv.t1, conv.t1path);
        viewsaved(conv.t1path);
        break;
      case KEYF10:
      case KEYESC:
        closeconversion();
        return;
      default:
        break;
    }
  }
}

void successscreen(int k) {
  clearscreen();
  drawkeybar(screencols);
  drawkeylabel(1, "HELP", screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(3, "T1save", screencols);
  drawkeylabel(7, "前file"_sj, screencols);
  drawkeylabel(8, "後file"_sj, screencols);
  drawkeylabel(9, "T1type", screencols);
  drawkeylabel(10, "最初"_sj, screencols);
  fillbar(screencols, 1, screenrows, 46);
  putcentered("選択画面"_sj, screenrows, 46);
  putcentered("ESC or f.10で最初のメニュー画面に戻ります."_sj, screenrows / 3, 37);
  // The symptom file is complete on disk before anything can show it.
  closeconversion();
  for (;;) {
    switch (getkey()) {
      case KEYF1:
        showhelpfile("cselect.hlp", cdir[HELPDIR].c_str(), 1);
        break;
      case KEYF2:
        quitprogram();
      case KEYF3:
        t1save(k);
        break;
      case KEYF7:
        viewsaved(conv.sourcepath);
        break;
      case KEYF8:
        viewsaved(conv.outputpath);
        break;
      case KEYF9:
        viewsaved(conv.t1path);
        break;
      case KEYF10:
      case KEYESC:
        return;
      default:
        break;
    }
  }
}

}  // namespace pivar
