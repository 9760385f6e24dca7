// Reading aisign.bin and ailoca.bin into the category tables, and the first-use loading that
// also reverses the sign names and builds both name indexes.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "diagnosis/voro.h"
#include "platform/dosfs.h"

namespace nolu {

category scateg[SCATE];
category lcateg[LCATE];
int16_t scatnum = 0;
int16_t lcatnum = 0;
int16_t catloaded = 0;

void resetcategories() {
  for (category& c : scateg) c = category{};
  for (category& c : lcateg) c = category{};
  scatnum = lcatnum = 0;
  catloaded = 0;
}

namespace {

// Parents as the walks need them: {NOPARENT} alone at top level (also for an empty list), a
// NOPARENT beside real parents dropped.
std::vector<int16_t> cleanparents(const std::vector<int16_t>& adress) {
  std::vector<int16_t> parents;
  for (int16_t p : adress)
    if (p != NOPARENT) parents.push_back(p);
  if (parents.empty()) parents.push_back(NOPARENT);
  return parents;
}

// Every damage the reader would otherwise read past (an end inside the five columns, N over the
// table, a list or a name over the format's limits, a parent outside the table) refuses the
// file with a message that names it.
int16_t loadcategoryfile(const char* file, category* table, int limit, bool signkind,
                         const char* missing) {
  if (!plat::dosexists(file)) fatalmessage(missing);
  FILE* f = plat::dosfopen(file, "rb");
  if (!f) fatalfilemissing(file);
  std::vector<common::catrecord> records;
  common::catfileresult result = common::readcategoryfile(f, signkind, limit, records);
  plat::dosfclose(f);
  if (result == common::catfileresult::readerror) fatalreaderror(file);
  if (result == common::catfileresult::damaged)
    fatalmessage((file + std::string(":カテゴリーファイルが壊れています."_sj)).c_str());
  int n = int(records.size());
  for (int i = 0; i < n; ++i) {
    common::catrecord& rec = records[size_t(i)];
    table[i] = category{};
    table[i].adress = cleanparents(rec.adress);
    table[i].group = std::move(rec.group);
    table[i].name = std::move(rec.name);
    table[i].voteline = rec.work;
    if (signkind) table[i].shoflag = rec.shoflag;
  }
  return int16_t(n);
}

std::vector<uint16_t> keysof(const category* table, int n) {
  std::vector<uint16_t> keys(n);
  for (int i = 0; i < n; ++i) keys[i] = categorykey(table[i].name);
  return keys;
}

}  // namespace

int16_t loadscateg() {
  return loadcategoryfile("aisign.bin", scateg, SCATE, true,
                          "カテゴリーファイル(aisign.bin)がカレントディレクトリに存在しない. "
                          "aisign.binをカレントディレクトリに移して再スタートしてください."_sj);
}

int16_t loadlcateg() {
  return loadcategoryfile("ailoca.bin", lcateg, LCATE, false,
                          "カテゴリーファイル(ailoca.bin)がカレントディレクトリに存在しない. "
                          "ailoca.binをカレントディレクトリに移して再スタートしてください."_sj);
}

void loadcategories() {
  putcenterednext("病態ｶﾃｺﾞﾘｰﾌｧｲﾙ読み込み"_sj, COLNORMAL);
  conflush();
  scatnum = loadscateg();
  for (int i = 0; i < scatnum; ++i) scateg[i].name = sjisreverse(scateg[i].name);
  std::vector<uint16_t> scnjis = keysof(scateg, scatnum);
  sortsigncat(scnjis);
  conputs("--->終了\n"_sj);
  putcenterednext("部位ｶﾃｺﾞﾘｰﾌｧｲﾙ読み込み"_sj, COLNORMAL);
  conflush();
  catloaded = 1;
  lcatnum = loadlcateg();
  std::vector<uint16_t> lcnjis = keysof(lcateg, lcatnum);
  sortlocacat(lcnjis);
  conputs("--->終了"_sj);
  conflush();
}

}  // namespace nolu
