// initial: the settings program that NOLU starts from its title screen. It edits the two
// records of ini.dir (the symptom-file root and the help directory), one field per row, and
// writes them back as two 80-byte records when the user leaves with ESC.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/dirrecord.h"
#include "console/console.h"
#include "platform/dosfs.h"

namespace initial {

namespace {

constexpr int VALUEMAX = 79;  // bytes of one value, its NUL not counted
constexpr int FIELDS = 2;

struct Field {
  const char* label;  // UTF-8
  std::string value;
  int x = 1, y = 1;    // where the value starts on the screen
  size_t visible = 0;  // bytes of value on show (typing from column 0 hides the old rest)
};

Field fields[FIELDS] = {
    {" 症状ファイルのルート(___.qd) ：", "SYMPTOM\\"},
    {" ヘルプファイル(___.hlp)      ：", "HELP\\"},
};

// The bytes a value may hold: printable ASCII that DOS allows in a path, and "\" and ":".
bool valuechar(int key) {
  if (key <= 0x20 || key >= 0x7F) return false;
  return std::strchr("*?\"<>|", key) == nullptr;
}

// A value as it may be shown: no byte of it may act on the console.
std::string shown(const std::string& v) {
  std::string s = v;
  for (char& c : s)
    if (uint8_t(c) < 0x20 || c == 0x7F) c = ' ';
  return s;
}

// ini.dir as NOLU reads it: per record the bytes up to its first NUL (a record without one is
// its 80 bytes); records the file does not reach keep their defaults.
void loadsettings() {
  common::dirrecord rec[FIELDS] = {};
  int reached = 0;
  switch (common::readdirrecords("ini.dir", rec, FIELDS, &reached)) {
    case common::recordresult::cannotopen:
      fatalfilemissing("ini.dir");
    case common::recordresult::readerror:
      fatalmessage("ini.dirの読み出しエラーが発生しました."_sj);
    default:
      break;
  }
  for (int k = 0; k < reached; ++k) fields[k].value = common::recordtext(rec[k]);
}

void savesettings() {
  common::dirrecord rec[FIELDS];
  for (int k = 0; k < FIELDS; ++k) rec[k] = common::makerecord(fields[k].value);
  common::recordresult written = common::writedirrecords("ini.dir", rec, FIELDS);
  if (written == common::recordresult::cannotopen) notifyfilemissing("ini.dir");
  if (written != common::recordresult::ok)
    fatalmessage("初期設定をini.dirにセーブできませんでした."_sj);
}

void showerror(const Field& fd, const char* text) {
  locate(fd.x, fd.y);
  setcolor(31);
  conputs(text);
  cleareol();
  setcolor(37);
}

// Columns a value may use on its row: it never reaches the last column, so it cannot wrap into
// the next field's row.
int room(const Field& fd) {
  return std::max(1, screencols - fd.x);
}

// First byte of the value on show, so that the cursor column stays inside the field.
int windowstart(const Field& fd, int column) {
  return column >= room(fd) ? column - room(fd) + 1 : 0;
}

void drawfield(const Field& fd, int column, int colour) {
  int from = windowstart(fd, column);
  size_t shownend = std::min(fd.visible, fd.value.size());
  std::string part = size_t(from) < shownend ? fd.value.substr(size_t(from), shownend - from) : "";
  if (part.size() > size_t(room(fd))) part.resize(size_t(room(fd)));
  locate(fd.x, fd.y);
  setcolor(colour);
  conputs(shown(part));
  cleareol();
  setcolor(37);
}

bool endsinbackslash(const std::string& v) {
  // "\" is also a second byte of some kanji (表 = 95 5C): test the last character.
  return endsbychar(v, "\\") && v.size() <= size_t(VALUEMAX);
}

}  // namespace

}  // namespace initial

using namespace initial;

int main(int, char** argv) {
  initconsole(argv[0]);
  if (!plat::dosexists("ini.dir"))
    putcentered("初期設定ファイルini.dirがないので作成します."_sj, 2, 41);
  else
    loadsettings();

  fillbar(screencols, 1, 1, 45);
  putcentered("ＮＯＬＵ ディレクトリの初期設定"_sj, 1, 45);
  int r = screenrows / 3;
  putcentered("変更のない場合や終了する場合はＥＳＣキーを押して下さい."_sj, r, 37);
  putcentered("入力例の様に必ず\\で終わり,リターンキーを押して下さい."_sj, r + 2, 37);
  putcentered("例：SYMPTOM\\ , c:\\nolu\\qd\\ , HELP\\"_sj, r + 4, 37);
  for (int k = 0; k < FIELDS; ++k) {
    locate(1, r + 6 + k);
    setcolor(37);
    conputs(sjisliteral(fields[k].label, std::strlen(fields[k].label)));
    getcursor(fields[k].x, fields[k].y);
    fields[k].visible = fields[k].value.size();
    drawfield(fields[k], 0, 37);
  }

  int field = 0, column = 0;
  bool modified = false, commit = false, quit = false;
  for (;;) {
    Field& fd = fields[field];
    locate(fd.x + column - windowstart(fd, column), fd.y);
    int key = getkey();
    if (valuechar(key)) {
      if (column < VALUEMAX) {  // the record's last byte is kept for the NUL
        if (column == 0) fd.visible = 0;
        if (size_t(column) < fd.value.size())
          fd.value[size_t(column)] = char(key);
        else
          fd.value.push_back(char(key));
        ++column;
        fd.visible = std::max(fd.visible, size_t(column));
        drawfield(fd, column, 37);
        modified = true;
      }
    } else if (key == KEYRET) {
      fd.value.resize(std::min(fd.value.size(), size_t(column)));
      fd.visible = fd.value.size();
      drawfield(fd, 0, 33);
      commit = true;
      modified = false;
      if (field == 1 && endsinbackslash(fd.value) && !plat::dosexists(fd.value + "intro.hlp")) {
        showerror(fd, "指定位置にINTRO.HLPがありません"_sj);
        commit = false;
        modified = true;
        column = 0;
      }
    } else if (key == KEYDOWN && field < FIELDS - 1 && !modified) {
      ++field;
      commit = true;
    } else if (key == KEYUP && field > 0 && !modified) {
      --field;
      commit = true;
    } else if (key == KEYLEFT && column > 0) {
      --column;
      drawfield(fd, column, 37);
    } else if (key == KEYESC && !modified) {
      commit = true;
      quit = true;
    }
    if (commit) {
      commit = false;
      column = 0;
      // ESC writes ini.dir only when every value passes; the first that fails takes the cursor.
      for (int k = 0; quit && k < FIELDS; ++k) {
        if (!endsinbackslash(fields[k].value)) {
          field = k;
          quit = false;
        }
      }
      if (!endsinbackslash(fields[field].value)) {
        showerror(fields[field], "入力エラー"_sj);
        quit = false;
        modified = true;  // a refused value is not left by Up, Down or ESC either
      }
      if (quit) break;
    }
  }
  savesettings();
  clearscreen();
  quitprogram();
}
