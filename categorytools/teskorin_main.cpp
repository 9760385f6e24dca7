// TESKORIN: converts a category source text into the category text scateg.txt or lcateg.txt in
// its work directory, shows the work files for review, and hands over to BLOMET.
// Command line: the source text, the kind S or L (s, l), the work directory.
#include "categorytools/teskorin.h"
#include "console/console.h"

using namespace teskorin;

int main(int argc, char** argv) {
  initconsole(argv[0]);
  int k = argc >= 3 ? kindofarg(argv[2]) : -1;
  if (argc < 4 || k < 0) showcatusage();
  setpaths(argv[1], k, argv[3]);
  if (openconvertfiles(k) == 1) quitprogram();

  clearscreen();
  putcenteredlead("convert1:start", 6, screenrows / 3, 37);
  int added = convert1();
  conputs("-->end");
  if (added > 0) {
    clearscreen();
    putcenteredlead("オリジナルファイルエラーあり:"_sj, 15, screenrows / 3, 41);
    conprintf("%d箇所のエラー"_sj, added);
    putcenterednext(padto("次に訂正箇所を赤色反転文字で表示します."_sj, 63).c_str(), 37);
    putcenterednext("訂正が正しくなければ,エディタで訂正後,再度コンバートして下さい."_sj, 37);
    putcenterednext(padto("ESC key で訂正ファイルを表示します."_sj, 63).c_str(), 37);
    while (getkey() != KEYESC) {
    }
    viewsavedfile(tem22.path.c_str(), -1, buff);
  }

  putcenteredlead("convert2:start", 6, screenrows / 3 + 1, 37);
  convert2();
  conputs("-->end");
  putcenterednext("printerがｵｰﾌﾟﾝされていれば重複ｶﾃｺﾞﾘｰ名を印字します."_sj, 37);

  putcenteredlead("convert3:start--しばらくお待ち下さい"_sj, 6, screenrows / 3 + 3, 37);
  conflush();
  int count = convert3();
  conputs("-->end");
  putcenterednext("正常にコンバートが終了しました."_sj, 37);

  reviewscreen(count);
  startblomet(reviewkeys());
}
