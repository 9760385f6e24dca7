// Reading aisign.bin and ailoca.bin into the category tables, and the first-use loading that
// also reverses the sign names and builds both name indexes.
#include <cstdio>
#include <string>
#include <vector>

#include "console.h"
#include "dosfs.h"
#include "voro.h"

category scateg[SCATE];
category lcateg[LCATE];
int16_t scatnum = 0;
int16_t lcatnum = 0;
int16_t catloaded = 0;

namespace {

// One category file being read. Every damage the reader would otherwise read past (an end
// inside the five columns, N over the table, a list or a name over the format's limits, a parent
// outside the table) refuses the file with a message that names it.
struct catreader {
  FILE* f;
  const char* file;

  [[noreturn]] void refuse() {
    std::string msg = file + std::string(":カテゴリーファイルが壊れています."_sj);
    plat::dosfclose(f);
    fatalmessage(msg.c_str());
  }
  int byte() {
    int c = std::getc(f);
    if (c == EOF) {
      if (std::ferror(f)) {
        plat::dosfclose(f);
        fatalreaderror(file);
      }
      refuse();
    }
    return c;
  }
  int16_t value() {
    int hi = byte();
    return int16_t(uint16_t(hi << 8 | byte()));
  }
  std::vector<int16_t> list() {
    std::vector<int16_t> values;
    for (;;) {
      int16_t v = value();
      if (v == LISTEND) return values;
      if (int(values.size()) == CATLIST) refuse();
      values.push_back(v);
    }
  }
  std::string name() {
    std::string s;
    for (int c = byte(); c != 0; c = byte()) {
      if (int(s.size()) == CATNAME) refuse();
      s.push_back(char(c));
    }
    return s;
  }
};

// Parents as the walks need them: {NOPARENT} alone at top level (also for an empty list), a
// NOPARENT beside real parents dropped; any other number must name a category of the table.
bool cleanparents(std::vector<int16_t>& adress, int n) {
  std::vector<int16_t> parents;
  for (int16_t p : adress) {
    if (p == NOPARENT) continue;
    if (p < 0 || p >= n) return false;
    parents.push_back(p);
  }
  if (parents.empty()) parents.push_back(NOPARENT);
  adress = std::move(parents);
  return true;
}

int16_t loadcategoryfile(const char* file, category* table, int limit, bool signkind,
                         const char* missing) {
  if (!plat::dosexists(file)) fatalmessage(missing);
  FILE* f = plat::dosfopen(file, "rb");
  if (!f) fatalfilemissing(file);
  catreader in{f, file};
  int n = uint16_t(in.value());
  if (n > limit) in.refuse();
  for (int i = 0; i < n; ++i) {
    table[i] = category{};
    table[i].adress = in.list();
    if (!cleanparents(table[i].adress, n)) in.refuse();
  }
  for (int i = 0; i < n; ++i) table[i].group = in.list();
  for (int i = 0; i < n; ++i) table[i].name = in.name();
  for (int i = 0; i < n; ++i) table[i].voteline = int16_t(in.byte());
  if (signkind) {
    // A file without this column (a location file under the sign name) reads as "no flag".
    for (int i = 0; i < n; ++i) {
      int c = std::getc(f);
      table[i].shoflag = int16_t(c == EOF ? -1 : c);
    }
  }
  if (std::ferror(f)) {
    plat::dosfclose(f);
    fatalreaderror(file);
  }
  plat::dosfclose(f);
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
