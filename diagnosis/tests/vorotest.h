// Fixture of the category diagnosis tests: NOLU's in-process fixture with category files written
// and loaded, and disease entries set up as step 1 leaves them.
#pragma once
#include <string>
#include <vector>

#include "common/tests/categorytest.h"
#include "console/sjis.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/tests/nolutest.h"
#include "diagnosis/voro.h"

namespace nolu {

using categorytest::catbytes;
using categorytest::catdef;

// One disease entry: its text (UTF-8), its line and the line's mark.
struct entrydef {
  std::string str;
  int lineno = 0;
  int mark = 1;
};

class VoroTest : public NoluTest {
 protected:
  // A fresh headless console whose frames go to framefile; getkey reads keys.
  void start(const std::string& keys = "RET") { NoluTest::start(keys); }
  void writesign(const std::vector<catdef>& cats) {
    headlesstest::writefile(dir + "/aisign.bin", catbytes(cats, true));
  }
  void writeloca(const std::vector<catdef>& cats) {
    headlesstest::writefile(dir + "/ailoca.bin", catbytes(cats, false));
  }
  // Both files written and loaded as the first diagnosis loads them.
  void load(const std::vector<catdef>& sign, const std::vector<catdef>& loca) {
    writesign(sign);
    writeloca(loca);
    start("RET");
    loadcategories();
  }
  static void setentries(const std::vector<entrydef>& entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
      dis2[i].str = tosjis(entries[i].str);
      dis2[i].lineno = int16_t(entries[i].lineno);
      dis2[i].mark = int16_t(entries[i].mark);
    }
    dis2num = int16_t(entries.size());
  }
  // The whole screen as one UTF-8 text, rows joined by line feeds.
  static std::string screentext() {
    std::string s;
    for (int y = 1; y <= screenrows; ++y) s += rowutf8(y) + "\n";
    return s;
  }
};

// The result k as "loca:sign" in UTF-8.
inline std::string result(int k) {
  return toutf8(aidiax[k].loca + ":" + aidiax[k].sign);
}

}  // namespace nolu
