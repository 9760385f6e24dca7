// The end screen: what each key shows, the work files deleted or kept at the end.
#include "codeconv/gantrix.h"
#include "console/console.h"

namespace gantrix {

namespace {

void showfile(const std::string& path) {
  viewsavedfile(path.c_str(), -1, buff);
}

// Every stream handed to its file; a stream that was written and fails to close ends the run.
void closeall() {
  // The input was opened for reading, so a failed close can lose no data.
  closequietly(inputstream);
  closewritten(outputstream, outputpath);
  closewritten(temp0stream, temp0path);
  closewritten(temp1stream, temp1path);
  closewritten(temp2stream, temp2path);
}

}  // namespace

void endscreen() {
  putcenterednext("Convert End", 33);
  // The lines are padded with blanks to one width, so that centring starts them all in the same
  // column.
  for (const char* line : {
           "ESC or F.2 or RETｷｰでテンポラリーファイルを消去後，終了します."_sj,
           "F.3はオリジナルファイルを表示します.                 前file   "_sj,
           "F.4は0x8140(正規の空白)以外の空白を赤色表示します.   TEMP0.TMP"_sj,
           "F.5は空白処理後のファイルを表示します.               TEMP1.TMP"_sj,
           "F.6はコンバートした文字を赤色表示します.             TEMP2.TMP"_sj,
           "F.7はコンバートファイルを表示します.                 後file   "_sj,
           "F.10はテンポラリーファイルを消去せずに終了します.             "_sj,
       })
    putcenterednext(line, 37);
  conputs("\n\n");
  drawkeybar(screencols);
  drawkeylabel(1, "説明"_sj, screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(3, "前file"_sj, screencols);
  drawkeylabel(4, "TEMP0", screencols);
  drawkeylabel(5, "TEMP1", screencols);
  drawkeylabel(6, "TEMP2", screencols);
  drawkeylabel(7, "後file"_sj, screencols);
  drawkeylabel(10, "終了"_sj, screencols);
  // The streams are closed before the first key is read: the viewer then finds the complete files
  // under their paths, and the work files are no longer open when they are deleted. A failed close
  // ends the run here, before any key can be pressed.
  closeall();
  for (;;) {
    switch (getkey()) {
      case KEYF2:
      case KEYRET:
      case KEYESC:
        // This deletion is the one difference from F10, which leaves the three work files on the
        // disk. The output is kept in both cases.
        for (const std::string* path : {&temp0path, &temp1path, &temp2path}) deletework(*path);
        quitprogram();
      case KEYF10:
        quitprogram();
      case KEYF1:
        showfile("GANTRIX.DOC");
        break;
      case KEYF3:
        showfile(inputpath);
        break;
      case KEYF4:
        showfile(temp0path);
        break;
      case KEYF5:
        showfile(temp1path);
        break;
      case KEYF6:
        showfile(temp2path);
        break;
      case KEYF7:
        showfile(outputpath);
        break;
      // A key without a function is ignored and the next one is read.
      default:
        break;
    }
  }
}

}  // namespace gantrix
