// initial's records: the defaults, ini.dir read over them and written back, and the rules of a
// value.
#include <cstring>

#include "common/dirrecord.h"
#include "console/console.h"
#include "initial/initial.h"

namespace initial {

field fields[FIELDS];
int current = 0;
size_t column = 0, first = 0;
bool modified = false, fresh = true;

void resetsettings() {
  fields[0] = {" 症状ファイルのルート(___.qd) ：", "SYMPTOM\\"};
  fields[1] = {" ヘルプファイル(___.hlp)      ：", "HELP\\"};
  current = 0;
  column = first = 0;
  modified = false;
  fresh = true;
}

// As NOLU reads it: a record without a NUL is its 80 bytes; records the file does not reach keep
// their defaults.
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

// Printable ASCII that DOS allows in a path, "\" and ":" among them.
bool valuechar(int key) {
  if (key <= 0x20 || key >= 0x7F) return false;
  return std::strchr("*?\"<>|", key) == nullptr;
}

bool endsinbackslash(const std::string& v) {
  // "\" is also a second byte of some kanji (表 = 95 5C): the last character is tested.
  return endsbychar(v, "\\") && v.size() <= size_t(VALUEMAX);
}

}  // namespace initial
