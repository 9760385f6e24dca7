// TORVELIS's records: the defaults, cini.dir read over them, and the rules of a value.
#include "common/dirrecord.h"
#include "console/console.h"
#include "platform/dosfs.h"
#include "symptomconv/torvelis.h"

namespace torvelis {

std::array<field, FIELDS> fields;
int current = 0, column = 0;
int modified = 0, commit = 0, quit = 0;

namespace {
bool letter(int key) {
  return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}
}  // namespace

void resetsettings() {
  fields = {{
      {" 元の症状ファイル(___.kwt)     ：", "c:\\nolu\\kwt\\"},
      {" 変換症状ファイル(___.qd)      ：", "c:\\nolu\\qd\\"},
      {" テンポラリーファイル(TEMP.T_) ：", "c:\\nolu\\"},
      {" ヘルプファイル(___.hlp)       ：", "c:\\nolu\\hlp\\"},
  }};
  current = column = 0;
  modified = commit = quit = 0;
}

void loadsettings() {
  std::array<common::dirrecord, FIELDS> records;
  for (int k = 0; k < FIELDS; ++k) records[size_t(k)] = common::makerecord(fields[size_t(k)].value);
  common::recordresult r = common::readdirrecords("cini.dir", records.data(), FIELDS);
  if (r == common::recordresult::cannotopen) fatalfilemissing("cini.dir");
  if (r == common::recordresult::readerror)
    fatalmessage("cini.dirの読み出しエラーが発生しました."_sj);
  for (int k = 0; k < FIELDS; ++k)
    fields[size_t(k)].value = common::recordtext(records[size_t(k)]).substr(0, VALUEMAX);
}

bool fitscolumn(int key, int col) {
  if (col >= VALUEMAX) return false;
  if (col == 0) return letter(key);
  if (col == 1) return key == ':';
  if (col == 2) return key == '\\';
  return letter(key) || (key >= '0' && key <= '9') || key == ':' || key == '\\';
}

bool endsinbackslash(const std::string& v) {
  // "\" is also the second byte of some kanji (表 = 95 5C): the last character is tested.
  return endsbychar(v, "\\");
}

}  // namespace torvelis
