// BLOMET: builds aisign.bin or ailoca.bin in the current directory from a category text.
// Command line: the category text, the keep flag ("0" deletes the text afterwards).
#include <cstdio>
#include <cstring>
#include <string>

#include "categorytools/blomet.h"
#include "console/console.h"
#include "platform/dosfs.h"

using namespace blomet;

int main(int argc, char** argv) {
  initconsole(argv[0]);
  if (argc < 2) fatalmessage("書式: BLOMET.EXE ｶﾃｺﾞﾘｰﾃｷｽﾄ 0/1 (0:ﾃｷｽﾄを削除, 1:ﾃｷｽﾄを保存)"_sj);
  // No 79-byte limit: the path is only opened and shown, never copied into a fixed buffer.
  std::string textpath = argv[1];
  FILE* text = plat::dosfopen(textpath, "rb");
  if (!text) filecannotopen(textpath.c_str());
  conprintf("%s %s\n", argv[0], textpath.c_str());

  const catkind* kind = choosekind(textpath);
  if (!kind) {
    conputs(" ｺﾝﾊﾞｰﾄﾌｧｲﾙがｵｰﾌﾟﾝできません.\n"_sj);
  } else {
    conputs(" ファイル整理start---しばらくお待ちください"_sj);
    conflush();
    int n = kind->sign ? buildscateg(text, textpath.c_str()) : buildlcateg(text, textpath.c_str());
    plat::dosfclose(text);
    text = nullptr;
    conputs("--->end\n");
    conputs(kind->sign ? " ファイル保存start---しばらくお待ちください"_sj
                       : " ファイルセーブstart---しばらくお待ちください"_sj);
    conflush();
    if (kind->sign)
      savescateg(n);
    else
      savelcateg(n);
    conputs("--->end\n");
  }

  if (argc >= 3 && std::strcmp(argv[2], "0") == 0) {
    if (text) plat::dosfclose(text);
    if (plat::dosremove(textpath) == 0)
      conprintf("%sを削除しました.\n"_sj, textpath.c_str());
    else
      conprintf("%sを削除できませんでした.\n"_sj, textpath.c_str());
  }
  quitprogram();
}
