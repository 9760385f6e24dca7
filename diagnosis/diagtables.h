// NOLU's diagnosis tables: the selected lines of step 1, the disease entries, the candidates of
// step 3 and their ranking by probability, with the routines of steps 1, 3 and 4.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace nolu {

constexpr int SELLIN = 70;    // selected lines (marked items) of one diagnosis
constexpr int DISEASE = 500;  // disease entries, and candidates

// One selected line: the disease list of a marked item.
struct linerecord {
  std::string string;  // the bytes between "(" and ")"
  int16_t mark = 0;    // +1 affirmative, -1 negative
};

// One disease entry of a line.
struct entryrecord {
  std::string str;
  int16_t mark = 0;    // the mark of its line
  int16_t lineno = 0;  // index of its line
};

// One candidate disease.
struct candidaterecord {
  std::string name;   // the written form of its first entry
  int16_t score = 0;  // sum of the marks of the lines that count for it, at least 1
  int16_t denom = 0;  // affirmative lines + the negative lines that count for it
};

extern linerecord getline[SELLIN];  // the selected lines of step 1

extern int16_t linenum;  // lines found by the last diagnosis ("項目選択数")
extern int16_t negnum;   // negative lines among them
extern entryrecord dis2[DISEASE];
extern int16_t dis2num;
extern candidaterecord dis[DISEASE];
extern int16_t disnum;
extern int16_t rankorder[DISEASE];  // indices into dis, highest probability first

// Every table above back to its start state.
void resetdiagtables();
// The entries (the candidates) of the last diagnosis released before the next one.
void clearentries();
void clearcandidates();

// The disease list of the item whose "#" stands at pos of text: the bytes between its first "("
// and the next ")", both looked for only up to the next "#"; empty when either is missing.
std::string itemdiseaselist(const std::string& text, size_t pos);
// The positions of that "(" and ")"; false when either is missing.
bool findlist(const std::string& text, size_t pos, size_t& open, size_t& close);

// Step 1: the disease lists of the marked items of every selected file; sets negnum.
int16_t collectlines();
// Step 1: the lines cut at their commas into dis2; returns dis2num.
int16_t splitdiseases(int16_t nlines);
// Step 3: equal and similar names merged into candidates; returns disnum.
int16_t mergediseases(int16_t nentries, int16_t nlines);
// Step 4: rankorder by score / denom, an exchange sort on single-precision quotients.
void rankdiseases(int16_t ncandidates);

// The key of a name: the name reversed by characters, less one leading 症 of the reversed text.
std::string diseasekey(const std::string& name);

}  // namespace nolu
