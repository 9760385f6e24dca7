// The usage screen: the command line explained, then the end through the fatal message.
#include "codeconv/gantrix.h"
#include "console/console.h"

namespace gantrix {

void showcodeusage() {
  clearscreen();
  putcentered("次の書式に従って入力してください."_sj, screenrows / 3, 37);
  // Nine lines of 70 bytes each, so that they centre as one column.
  putcenterednext("GANTRIX.EXE  引数１  引数２  引数３                                   "_sj, 33);
  for (const char* line : {
           "引数１:オリジナルファイルのパス名を含むファイル名     例:A:\\TEST.TXT  "_sj,
           "引数２:変換ファイルのパス名を含むファイル名           例:A:\\TEST.KWT  "_sj,
           "引数３:テンポラリーファイルのパス名                   例:E:\\          "_sj,
           "ただし，引数２，引数３は必ずしも必要ありません.                       "_sj,
           "引数２がない時はカレントDIRに拡張子が.QDの変換ファイルが作成されます. "_sj,
           "引数３がない時はカレントDIRにテンポラリーファイルが作成されます.      "_sj,
           "テンポラリーファイル名はTEMP0.TMP,TEMP1.TMP,TEMP2.TMPとなります.      "_sj,
       })
    putcenterednext(line, 37);
  putcenterednext("TEMP0.TMP,TEMP1.TMP,TEMP2.TMPと同名ファイルがある時は書き換えられます."_sj, 31);
  fatalmessage("再度実行してください."_sj);
}

}  // namespace gantrix
