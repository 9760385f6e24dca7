// The usage screen for a command line without its three arguments or with another kind.
#include "categorytools/teskorin.h"
#include "console/console.h"

namespace teskorin {

void showcatusage() {
  putcentered("次の書式に従って入力してください."_sj, screenrows / 2, 37);
  putcenterednext(padto("TESKORIN.EXE  引数１  引数２  引数３"_sj, 68).c_str(), 37);
  putcenterednext("引数１:オリジナルファイルのパス名を含むファイル名  例:A:\\SCATEG.KWT"_sj, 37);
  putcenterednext(padto("引数２:S or L (S:症状ｶﾃｺﾞﾘｰ,L:部位ｶﾃｺﾞﾘｰ)          例:S"_sj, 68).c_str(),
                  37);
  putcenterednext(
      padto("引数３:テンポラリーファイルのパス名                例:B:\\"_sj, 67).c_str(), 37);
  fatalmessage("再度実行してください."_sj);
}

}  // namespace teskorin
