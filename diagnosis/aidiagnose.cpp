// Step 2 of a diagnosis, the VORO category diagnosis: loads the category files at the first
// use, matches every affirmative entry to a sign and a location category, pools and votes, and
// lists the names that found no category in notin_s.cat and notin_l.cat.
#include <cstdio>
#include <string>

#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolu.h"
#include "diagnosis/voro.h"
#include "platform/dosfs.h"

namespace nolu {

namespace {
FILE* opennotin(const char* file, const char* message) {
  FILE* f = plat::dosfopen(file, "wb");
  if (!f) fatalmessage(message);
  return f;
}

void writeline(FILE* f, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), f);
  std::fputs("\r\n", f);
}

// A list cut short by a full disk would read as if those names had found their categories.
void closenotin(FILE* f, const char* file) {
  bool failed = std::ferror(f) != 0;
  if (plat::dosfclose(f) != 0 || failed)
    fatalmessage((std::string(file) + "の書き込みエラーが発生しました."_sj).c_str());
}
}  // namespace

int aidiagnose(int n) {
  if (!catloaded) loadcategories();
  normdisname(n);
  FILE* notins =
      opennotin("notin_s.cat", "notin_s.cat:このファイルが書き込み用としてオープンできません."_sj);
  FILE* notinl =
      opennotin("notin_l.cat", "notin_l.cat:このファイルが書き込み用としてオープンできません."_sj);
  putcenterednext("病態名の選択,修飾語カット,部位名の選択"_sj, COLNORMAL);
  conflush();
  sep.clear();
  for (int i = 0; i < n; ++i) {
    if (dis2[i].mark == -1) continue;
    int16_t s = findsigncat(i);
    if (s == -1) {
      writeline(notins, dis2[i].str);
      continue;
    }
    seprecord r;
    r.disno = int16_t(i);
    r.lineno = dis2[i].lineno;
    r.signcat = s;
    r.signcatgroupno = scateg[s].group;
    cutmodifier(i);
    int16_t L = findlocacat(i);
    if (L == -1) {
      writeline(notinl, dis1[i].text());
    } else if (!dis1[i].text().empty()) {
      int16_t L2 = findlocacat(i);
      if (L2 != -1) L = locadescend(L, L2);
    }
    r.locacat = L;
    r.locacatgroupno = L == -1 ? std::vector<int16_t>{-1} : lcateg[L].group;
    sep.push_back(std::move(r));
  }
  conputs("--->終了"_sj);
  conflush();
  closenotin(notins, "notin_s.cat");
  closenotin(notinl, "notin_l.cat");
  for (airesult& r : aidiax) r = airesult{};
  int count = 0;
  if (!sep.empty()) {
    std::vector<int16_t> lap;
    int words = overlapgroups(int(sep.size()), lap);
    putcenterednext("finaldis", COLNORMAL);
    conflush();
    count = finaldis(words, lap);
    conputs("--->終了"_sj);
    putcenterednext("VORO.EXE--------->終了"_sj, COLNORMAL);
    conputs("\n\n");
    conflush();
  }
  sep.clear();
  dis1.clear();
  aidiaxnum = int16_t(count);
  return count;
}

}  // namespace nolu
