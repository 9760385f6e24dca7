// PIVAR's title menu: the notices about cini.dir, the help, the end, and TORVELIS.
#include "console/console.h"
#include "platform/dosfs.h"
#include "symptomconv/pivar.h"

namespace pivar {

namespace {
// TORVELIS run and waited for, then the settings read again.
void runtorvelis() {
  if (!programexists("torvelis.exe")) fatalfilemissing("torvelis.exe");
  if (runwaited("torvelis.exe", {}) != plat::StartFailure::None) {
    // Not started: nothing can have changed the settings.
    notifyfilemissing("torvelis.exe");
    return;
  }
  readsettings("cini.dir");
}
}  // namespace

void titlemenu() {
  drawkeybar(screencols);
  drawkeylabel(1, "説明"_sj, screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(10, "設定"_sj, screencols);
  int row = screenrows / 3;
  putcentered("ファイルコンバーターＰＩＶＡＲ"_sj, row + 1, 37);
  putcentered("初めて使用する時は初期設定(f.10)をして,使用説明(f.1)を読んでください."_sj, row + 3,
              37);
  putcentered("ESC key で設定終了しスタートします."_sj, row + 4, 37);
  if (!plat::dosexists("cini.dir")) {
    putcentered("初期設定ファイルcini.dirがルートディレクトリに存在しない."_sj, row + 5, 41);
    putcentered("必ずf.10キーを押して初期設定をしてください."_sj, row + 6, 37);
  } else {
    readsettings("cini.dir");
  }
  for (;;) {
    switch (getkey()) {
      case KEYF1:
        showhelpfile("cintro.hlp", cdir[HELPDIR].c_str(), 1);
        break;
      case KEYF2:
        quitprogram();
      case KEYF10:
        runtorvelis();
        break;
      case KEYESC:
        return;
      default:
        break;
    }
  }
}

}  // namespace pivar
