// Evaluation of the pools: every member votes for its categories and their ancestors within
// the pool's groups, once per line; the most voted categories win, ties going to the more
// specific one; the pools are ordered by score and the best 50 become the category results.
#include <algorithm>
#include <utility>
#include <vector>

#include "common/suffixcode.h"
#include "console/console.h"
#include "console/sjis.h"
#include "diagnosis/voro.h"

namespace nolu {

airesult aidiax[AIDIAX];
int16_t aidiaxnum = 0;

void resetaidiax() {
  for (airesult& r : aidiax) r = airesult{};
  aidiaxnum = 0;
}

namespace {

struct poolwin {
  int16_t locawin;
  int16_t signwin;
  int16_t score;
  int lapstart;  // position in lap of the pool's starter
};

// The winner among the entries tied at the top count; of two tied categories the lower one in
// the tree, of two unrelated ones the later.
int16_t topwinner(const std::vector<voteentry>& table, int16_t (*descend)(int16_t, int16_t),
                  int16_t* top) {
  int16_t most = 0;
  for (const voteentry& e : table) most = std::max(most, e.votes);
  std::vector<int> samenum;
  for (size_t k = 0; k < table.size(); ++k) {
    if (table[k].votes != most) continue;
    if (int(samenum.size()) >= CATEGR) fatalmessage("samenum:CATEGR over flow");
    samenum.push_back(int(k));
  }
  int16_t winner = table[samenum[0]].cat;
  for (size_t k = 1; k < samenum.size(); ++k) winner = descend(winner, table[samenum[k]].cat);
  if (top) *top = most;
  return winner;
}

// Clears every vote mark the pool made, those of members that cast no vote included: a mark
// left behind would deny a later pool the vote of that line.
void clearmarks(const std::vector<int16_t>& lap, int lapstart, int end) {
  for (const voteentry& e : signvote) scateg[e.cat].voteline = -1;
  for (const voteentry& e : locavote)
    if (e.cat != -1) lcateg[e.cat].voteline = -1;
  for (int w = lapstart; w < end; ++w) {
    const seprecord& m = sep[lap[w]];
    scateg[m.signcat].voteline = -1;
    if (m.locacat != -1) lcateg[m.locacat].voteline = -1;
  }
}

}  // namespace

int finaldis(int words, const std::vector<int16_t>& lap) {
  words = std::min(words, int(lap.size()));
  for (int c = 0; c < scatnum; ++c) scateg[c].voteline = -1;
  for (int c = 0; c < lcatnum; ++c) lcateg[c].voteline = -1;
  signvote.clear();
  locavote.clear();
  std::vector<poolwin> groupwin;
  int16_t g = 0, l = 0, prevline = -1;
  int lapstart = 0;
  bool first = true;
  for (int w = 0; w < words; ++w) {
    int16_t word = lap[w];
    if (word == GROUPHEAD) {
      g = lap[w + 1];
      l = lap[w + 2];
      w += 3;  // the next word is the starter
      lapstart = w + 1;
      continue;
    }
    if (word == LISTEND) {
      poolwin win;
      win.signwin = topwinner(signvote, signdescend, &win.score);
      win.locawin = topwinner(locavote, locadescend, nullptr);
      win.lapstart = lapstart;
      groupwin.push_back(win);
      clearmarks(lap, lapstart, w);
      signvote.clear();
      locavote.clear();
      first = true;
      continue;
    }
    const seprecord& m = sep[word];
    int16_t s = m.signcat, L = m.locacat, line = m.lineno;
    scateg[s].voteline = line;
    if (L != -1) lcateg[L].voteline = line;
    bool signvoted = true, locavoted = true;
    if (first) {
      signvote.push_back(voteentry{s, 1});
      locavote.push_back(voteentry{L, 1});
      first = false;
    } else {
      signvoted = line != prevline;
      if (signvoted) addvote(signvote, s);
      if (L == -1) {
        addvote(locavote, -1);
      } else {
        locavoted = line != prevline;
        if (locavoted) addvote(locavote, L);
      }
    }
    prevline = line;
    if (signvoted) votesign(s, g, line);
    if (locavoted && L != -1) voteloca(L, l, line);
  }
  // Highest score first; equal scores never swap.
  for (size_t i = 0; i < groupwin.size(); ++i)
    for (size_t j = i + 1; j < groupwin.size(); ++j)
      if (groupwin[j].score > groupwin[i].score) std::swap(groupwin[i], groupwin[j]);
  int count = std::min(int(groupwin.size()), AIDIAX);
  for (int k = 0; k < count; ++k) {
    aidiax[k].score = groupwin[k].score;
    setaidiaxloca(k, groupwin[k].locawin);
    setaidiaxsign(k, groupwin[k].signwin);
    aidiax[k].dis2no.clear();
    for (int w = groupwin[k].lapstart; w < words && lap[w] != LISTEND; ++w)
      aidiax[k].dis2no.push_back(sep[lap[w]].disno);
  }
  return count;
}

void setaidiaxloca(int k, int16_t L) {
  aidiax[k].loca = L == -1 ? std::string("_") : lcateg[L].name;
}

void setaidiaxsign(int k, int16_t S) {
  aidiax[k].sign = common::undosuffixcode(sjisreverse(scateg[S].name), scateg[S].shoflag == 1);
}

}  // namespace nolu
