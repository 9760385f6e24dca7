// VORO, the category diagnosis of step 2: the sign and location category tables read from
// aisign.bin and ailoca.bin with their name index, the matching, grouping and voting, and the
// category result list that the results screen and the report show.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/categoryfile.h"

namespace nolu {

// The category file's limits and marks (SCATE, LCATE, LISTLEN, NAMELEN, NOPARENT, LISTEND).
using common::LCATE;
using common::LISTEND;
using common::LISTLEN;
using common::NAMELEN;
using common::NOPARENT;
using common::SCATE;

// Limits.
constexpr int TOTALGROUP = 1000;  // (sign group, location group) pairs of one diagnosis
constexpr int OVERLAP = 5000;     // words of the overlap list
constexpr int CATEGR = 200;       // categories tied at the top of one pool
constexpr int AIDIAX = 50;        // category results kept

// Marks in the lists of the grouping.
constexpr int16_t GROUPHEAD = -11;
constexpr int16_t MEMBERSTART = -111;

// One category of either tree. The lists hold their values without the file's LISTEND.
struct category {
  std::vector<int16_t> adress;  // parents, main parent first; {NOPARENT} alone at top level
  std::vector<int16_t> group;   // top-level groups it belongs to
  std::string name;             // Shift-JIS; sign names are held reversed by characters
  int16_t voteline = -1;        // line that last voted for it, -1 for none
  int16_t shoflag = 0;          // sign only: 1 when its text name ended in 症 (-1: not in file)
};

extern category scateg[SCATE];
extern category lcateg[LCATE];
extern int16_t scatnum;    // loaded sign categories
extern int16_t lcatnum;    // loaded location categories
extern int16_t catloaded;  // 1 once both files are loaded (first diagnosis of the run)
void resetcategories();    // the tables empty, as before the first diagnosis

// Name index: category numbers by key, highest key first, and every 40th sorted key.
extern std::vector<int16_t> scnsort, lcnsort;
extern std::vector<uint16_t> sjump, ljump;
void resetcategoryindex();

// One category result. dis2no holds the dis2 indices of the pool, starter first, without LISTEND.
struct airesult {
  std::string loca;  // location category name, "_" when the pool has none
  std::string sign;  // display name of the sign category
  std::vector<int16_t> dis2no;
  int16_t score = 0;  // votes of the sign winner
};
extern airesult aidiax[AIDIAX];
extern int16_t aidiaxnum;  // results in use: what the last aidiagnose returned (0 to 50)
void resetaidiax();

// Step 2: returns the number of category results (also left in aidiaxnum).
int aidiagnose(int dis2num);

// --- The pieces of step 2 (in the order step 2 uses them) ---

// Reading the files; both return N. loadcategories is the first-use loading with its progress
// lines, the reversal of the sign names and the index.
int16_t loadscateg();
int16_t loadlcateg();
void loadcategories();
// Key of a held name: first byte << 8 | second byte.
uint16_t categorykey(const std::string& held);
// Sorts the keys (category order) in place and fills scnsort/sjump or lcnsort/ljump.
void sortsigncat(std::vector<uint16_t>& keys);
void sortlocacat(std::vector<uint16_t>& keys);

// The normalised disease names, one per dis2 entry; the name is name.substr(start).
struct disname {
  std::string name;
  size_t start = 0;
  std::string text() const { return name.substr(start); }
};
extern std::vector<disname> dis1;
void resetdisnames();

void normdisname(int n);
// Eponym guard and suffix code of one name (the rule of normdisname).
std::string normalisename(const std::string& name);
int16_t findsigncat(int i);
void cutmodifier(int i);
int16_t findlocacat(int i);
int16_t signdescend(int16_t a, int16_t b);
int16_t locadescend(int16_t a, int16_t b);

// Helpers shared by the pieces.
inline bool listholds(const std::vector<int16_t>& list, int16_t v) {
  for (int16_t x : list)
    if (x == v) return true;
  return false;
}
// The category of the table (n loaded, with its index) whose held name starts text, the
// longest; -1 when none. matched, when given, gets the length of that name.
int16_t scancategories(const std::string& text, const category* table, int n,
                       const std::vector<int16_t>& sorted, const std::vector<uint16_t>& jump,
                       size_t* matched);
// The ancestor walk from start: step(p) is called for each main parent p met (other than
// NOPARENT and start) and answers CLIMBON (climb to p), CLIMBSTOP (end this climb, go on from
// the next further parent) or CLIMBEND (end the walk).
enum { CLIMBON, CLIMBSTOP, CLIMBEND };
void climbparents(const category* table, int16_t start, const std::function<int(int16_t)>& step);

// One affirmative entry that found a sign category.
struct seprecord {
  std::vector<int16_t> signcatgroupno;  // groups of the sign category
  std::vector<int16_t> locacatgroupno;  // groups of the location category, {-1} when none
  int16_t disno = 0;
  int16_t lineno = 0;
  int16_t signcat = 0;
  int16_t locacat = -1;
};
extern std::vector<seprecord> sep;
void resetsep();

// Writes the pools of sep into lap; returns the number of words.
int overlapgroups(int sepnum, std::vector<int16_t>& lap);

// Vote tables of the pool being evaluated, in the order categories first got a vote.
struct voteentry {
  int16_t cat;
  int16_t votes;
};
extern std::vector<voteentry> signvote, locavote;
void resetvotes();
// One more vote for cat in a vote table, or a new entry {cat, 1}.
void addvote(std::vector<voteentry>& table, int16_t cat);
// Votes for the ancestors of s (of L) within group g (l); return the new table length.
int votesign(int16_t s, int16_t g, int16_t line);
int voteloca(int16_t L, int16_t l, int16_t line);

// Evaluates the pools of lap and fills aidiax; returns the number of results.
int finaldis(int words, const std::vector<int16_t>& lap);
void setaidiaxloca(int k, int16_t L);
void setaidiaxsign(int k, int16_t S);

}  // namespace nolu
