// The review screen after the three stages: the count of distinct names, what each work file
// holds, a viewer for every file, and keeping or deleting the work files.
#include <string>

#include "categorytools/teskorin.h"
#include "console/console.h"
#include "platform/dosfs.h"

namespace teskorin {

// Shows the result of a conversion, closes its files and then serves keys until one ends the
// review. reviewscreen must run before reviewkeys, because viewing and deleting go by path and
// need the streams flushed and closed. ESC deletes the five work files and F10 keeps them; the
// source and the converted file stay either way.
std::string padto(const char* s, size_t n) {
  std::string out = s;
  if (out.size() < n) out.append(n - out.size(), ' ');
  return out;
}

void reviewscreen(int count) {
  clearscreen();
  putcentered("ESC key で次のＡＩファイル整理をします."_sj, screenrows / 3, 32);
  putcenterednext("f10keyはテンポラリーファイルをすべて保存して次に進みます."_sj, 32);
  putcenterednext("f4～f8keyはテンポラリーファイルを表示します."_sj, 37);
  putcenteredlead("登録ｶﾃｺﾞﾘｰ数(重複なし)="_sj, 3, screenrows / 3 + 4, 37);
  conprintf("%d", count);
  static const char* const help[] = {
      "origiはｵﾘｼﾞﾅﾙﾌｧｲﾙです."_sj,
      "tem1はorigiのｽﾍﾟｰｽ,tab,0x0cをｶｯﾄ,'/','#'を1ﾊﾞｲﾄ半角に統一します."_sj,
      "tem2はtem1のｺﾒﾝﾄ行ｶｯﾄ,余分な'/'をｶｯﾄ,0x0dの前に'/'がないと追加します."_sj,
      "tem22はtem2と同じですが,'/'の追加部を赤色表示します."_sj,
      "tem3はtem2の小文字を大文字に,全角文字を半角文字にすべて変換します."_sj,
      "tem44はconvとほぼ同じですが,重複病名を赤色表示します."_sj,
      "convは完成ﾌｧｲﾙです.tem3を以下のように変換します.      　　　　　     "_sj,
      "  症→$ , 病→d , 症候群→sy , 腫瘍→tu ,"_sj,
      "  肉腫→sa , 腺腫→ae , 欝血→うっ血 , 糜燗→びらん"_sj,
  };
  // 69 is the Shift-JIS byte length of the longest line, that of tem2; the tem22 line, 52 bytes
  // long, gets 17 blanks, so that all centre alike.
  for (const char* line : help) putcenterednext(padto(line, 69).c_str(), 37);
  drawkeybar(screencols);
  drawkeylabel(3, "origi", screencols);
  drawkeylabel(4, "tem1", screencols);
  drawkeylabel(5, "tem2", screencols);
  drawkeylabel(6, "tem22", screencols);
  drawkeylabel(7, "tem3", screencols);
  drawkeylabel(8, "tem44", screencols);
  drawkeylabel(9, "conv", screencols);
  drawkeylabel(10, "次進"_sj, screencols);
  // The viewers read finished files, and the deletion needs no further close.
  closeconvertfiles();
}

// A failed deletion is only reported, so the caller goes on with the next file.
void deleteworkfile(const std::string& path, int offset) {
  int extra = int(path.size());
  if (plat::dosremove(path) == 0)
    putcenteredtail("を削除しました."_sj, extra, screenrows / 3 + offset, 37);
  else
    putcenteredtail("を削除できませんでした."_sj, extra, screenrows / 3 + offset, 41);
  conputs(path);
}

namespace {

const convertfile* viewedby(int key) {
  switch (key) {
    case KEYF3:
      return &origi;
    case KEYF4:
      return &tem1;
    case KEYF5:
      return &tem2;
    case KEYF6:
      return &tem22;
    case KEYF7:
      return &tem3;
    case KEYF8:
      return &tem44;
    case KEYF9:
      return &conv;
    default:
      return nullptr;
  }
}

}  // namespace

int reviewkeys() {
  for (;;) {
    int key = getkey();
    // A key without a file gives null and falls through to the tests for F10 and ESC; other keys
    // are ignored.
    if (const convertfile* f = viewedby(key)) {
      viewsavedfile(f->path.c_str(), -1, buff);
    } else if (key == KEYF10) {
      return 1;
    } else if (key == KEYESC) {
      clearscreen();
      // Gives each report its own row: TEMP.T1 at screenrows / 3, TEMP.T44 four rows below.
      int offset = 0;
      for (const convertfile* w : {&tem1, &tem2, &tem22, &tem3, &tem44})
        deleteworkfile(w->path, offset++);
      return 0;
    }
  }
}

}  // namespace teskorin
