// NOLU's title screen: ini.dir and except1.txt read, the introduction, the settings program.
#include "console/console.h"
#include "diagnosis/nolufiles.h"
#include "platform/dosfs.h"

namespace nolu {

namespace {
// Both branches end by reading ini.dir again, so directories changed in the settings program apply
// without a restart.
void runsettings() {
  if (programexists("initial.exe")) {
    runwaited("initial.exe", {});
  } else {
    int x, y;
    getcursor(x, y);
    // Screen and cursor are kept before the notice, so that the title page can be put back after
    // it.
    savescreen(buff);
    notifyfilemissing("initial.exe");
    setbold();
    restorescreen(buff);
    locate(x, y);
  }
  loadinidir("ini.dir");
}
}  // namespace

void titlescreen() {
  clearscreen();
  drawkeybar(screencols);
  drawkeylabel(1, "説明"_sj, screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(10, "設定"_sj, screencols);
  fillbar(screencols, 1, screenrows, 46);
  putcentered("診断補助プログラム ＮＯＬＵ"_sj, screenrows, 46);
  putcentered("初めて使用する時は初期設定(f.10)をして,使用説明(f.1)を読んでください."_sj,
              screenrows / 3 + 2, 37);
  putcenterednext("ESC key で設定終了しスタートします."_sj, 37);
  if (!plat::dosexists("ini.dir")) {
    conputs("\n");
    putcenterednext("初期設定ファイルini.dirがカレントディレクトリに存在しない"_sj, 31);
    putcenterednext("必ずf.10キーを押して初期設定をしてください."_sj, 37);
  } else {
    loadinidir("ini.dir");
  }
  loadexcept();
  for (;;) {
    int key = getkey();
    switch (key) {
      case KEYESC:
        // Taken only on leaving, so a root reloaded after f.10 is the one used.
        curdir = symptomroot;
        return;
      case KEYF1:
        showhelpfile("intro.hlp", helpdir.c_str(), 1);
        break;
      case KEYF2:
        // Relies on quitprogram not returning: with no break, control would otherwise fall into
        // the f.10 case.
        quitprogram();
      case KEYF10:
        runsettings();
        break;
      default:
        break;
    }
  }
}

}  // namespace nolu
