// The four values written to cini.dir: 80 bytes each, the value, its NUL and zero padding.
#include "common/dirrecord.h"
#include "console/console.h"
#include "symptomconv/torvelis.h"

namespace torvelis {

void savesettings() {
  std::array<common::dirrecord, FIELDS> records;
  for (int k = 0; k < FIELDS; ++k) records[size_t(k)] = common::makerecord(fields[size_t(k)].value);
  common::recordresult r = common::writedirrecords("cini.dir", records.data(), FIELDS);
  if (r == common::recordresult::cannotopen) notifyfilemissing("cini.dir");
  if (r != common::recordresult::ok) fatalmessage("初期設定をcini.dirにセーブできませんでした."_sj);
}

}  // namespace torvelis
