// The settings file ini.dir: two 80-byte records, the symptom-file root and the help directory.
#include "common/dirrecord.h"
#include "console/console.h"
#include "diagnosis/nolufiles.h"

namespace nolu {

std::string symptomroot;
std::string helpdir;

namespace {
// The records as the reader fills them; a later read leaves what a short file does not reach.
common::dirrecord inirecord[2];
}  // namespace

void resetsettings() {
  symptomroot.clear();
  helpdir.clear();
  for (common::dirrecord& r : inirecord) r = common::dirrecord{};
}

void loadinidir(const char* file) {
  switch (common::readdirrecords(file, inirecord, 2)) {
    case common::recordresult::cannotopen:
      fatalmessage("初期設定をini.dirよりロードできない"_sj);
    case common::recordresult::readerror:
      fatalmessage("ini.dirの読み出しエラーが発生しました."_sj);
    default:
      break;
  }
  symptomroot = common::recordtext(inirecord[0]);
  helpdir = common::recordtext(inirecord[1]);
}

}  // namespace nolu
