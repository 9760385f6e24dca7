// Votes up the tree: within a pool, the categories above a member's category that belong to the
// pool's group gain one vote per line, kept in the vote tables of the pool.
#include "diagnosis/voro.h"

namespace nolu {

std::vector<voteentry> signvote, locavote;

void resetvotes() {
  signvote.clear();
  locavote.clear();
}

void addvote(std::vector<voteentry>& table, int16_t cat) {
  for (voteentry& e : table) {
    if (e.cat == cat) {
      ++e.votes;
      return;
    }
  }
  table.push_back(voteentry{cat, 1});
}

namespace {
int climbvote(category* table, std::vector<voteentry>& votes, int16_t s, int16_t g, int16_t line) {
  climbparents(table, s, [&](int16_t p) {
    if (!listholds(table[p].group, g)) return CLIMBSTOP;
    if (table[p].voteline != line) {
      addvote(votes, p);
      table[p].voteline = line;
    }
    return CLIMBON;
  });
  return int(votes.size());
}
}  // namespace

int votesign(int16_t s, int16_t g, int16_t line) {
  return climbvote(scateg, signvote, s, g, line);
}
int voteloca(int16_t L, int16_t l, int16_t line) {
  return climbvote(lcateg, locavote, L, l, line);
}

}  // namespace nolu
