// The automatic search ("自動診断"): the candidates in ranking order, each searched through every
// file of the file list for unjudged items that name it; every new mark reruns the diagnosis and
// moves the search on to the first candidate then not yet searched.
#include <algorithm>

#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolu.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/search.h"

namespace nolu {

// By name key, not by index into dis: every rerun rebuilds dis and moves the indices.
std::vector<std::string> autodone;

namespace {

bool searched(const std::string& key) {
  return std::find(autodone.begin(), autodone.end(), key) != autodone.end();
}

// The choice after a shown item: true for the diagnosis now (Return, f.9).
bool choicescreen() {
  clearscreen();
  drawkeybar(screencols);
  drawkeylabel(1, "HELP", screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(9, "現診断"_sj, screencols);
  drawkeylabel(10, "次進"_sj, screencols);
  fillbar(screencols, 1, screenrows, 42);
  putcentered("自動診断・画面選択"_sj, screenrows, 42);
  putcentered(("select !!" + std::string(47, ' ')).c_str(), screenrows / 3, 37);
  putcenterednext("Return or f.9 key ---------> 現時点での診断を行なう.    "_sj, 37);
  putcenterednext("割り当てられていないkey ---> 自動診断・症状選択を続ける."_sj, 37);
  int key = getkey();
  if (key == KEYRET || key == KEYF9) return true;
  if (key == KEYF2) quitprogram();
  if (key == KEYF1) showhelpfile("auto.hlp", helpdir.c_str(), 2);
  return false;
}

}  // namespace

int16_t nextunsearched() {
  for (int16_t i = 0; i < disnum; ++i)
    if (!searched(diseasekey(dis[rankorder[i]].name))) return i;
  return -1;
}

void allsearchedscreen() {
  clearscreen();
  fillbar(screencols, 1, 1, 42);
  putcentered("自動診断"_sj, 1, 42);
  putcentered("全ファイルの検索を終了しました."_sj, screenrows / 3, 37);
  putcenterednext("ＥＳＣキーを押して下さい.      "_sj, 37);
  while (getkey() != KEYESC) {
  }
}

int16_t autosearch(int pos, int entrycount) {
  if (pos < 0 || pos >= disnum) return -1;
  const std::string key = diseasekey(dis[rankorder[pos]].name);
  // The text ends at its first zero byte, as the reader that shows the item holds it.
  ListReader reader(false, true);
  std::string token;
  for (int i = 0; i < entrycount && i < FIL; ++i) {
    if (!reader.open(filname[i])) continue;  // a directory, a back entry, a vanished file
    while (reader.nextlist()) {
      int k = reader.item - 1;
      // Items past the item tables are never shown, marked or collected by any reader.
      if (k >= MAXITEMS || !findtoken(reader.list, key, token)) continue;
      int16_t slot = findslot(i);
      if (slot >= 0 && itemmark[slot][k] != MARKNONE) continue;
      if (slot < 0) selectslot(i);
      int16_t changed = autoshowitem(i, k, token);
      if (choicescreen()) {
        reader.close();
        return -1;
      }
      if (!changed) continue;
      rerunsteps();
      int16_t newpos = nextunsearched();
      if (newpos != pos) {
        reader.close();
        return newpos;
      }
    }
    reader.close();
  }
  if (!searched(key)) autodone.push_back(key);
  // From the first position: a rerun may have moved an unsearched candidate before pos.
  int16_t next = nextunsearched();
  if (next < 0) allsearchedscreen();
  return next;
}

void autodiagnosis(int entrycount) {
  int16_t pos = nextunsearched();
  if (pos < 0) {
    allsearchedscreen();
    return;
  }
  while (pos >= 0) pos = autosearch(pos, entrycount);
}

}  // namespace nolu
