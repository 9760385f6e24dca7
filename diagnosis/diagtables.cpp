// The diagnosis tables, rebuilt by every diagnosis.
#include "diagnosis/diagtables.h"

namespace nolu {

// Holds the tables the diagnosis steps share; dis2num and disnum bound the used slots at the front
// of dis2 and dis.
linerecord getline[SELLIN];

int16_t linenum = 0;
int16_t negnum = 0;
entryrecord dis2[DISEASE];
int16_t dis2num = 0;
candidaterecord dis[DISEASE];
int16_t disnum = 0;
int16_t rankorder[DISEASE];

void resetdiagtables() {
  for (linerecord& l : getline) l = linerecord{};
  linenum = negnum = 0;
  for (entryrecord& e : dis2) e = entryrecord{};
  dis2num = 0;
  for (candidaterecord& c : dis) c = candidaterecord{};
  disnum = 0;
  for (int16_t& r : rankorder) r = 0;
}

void clearentries() {
  // The old count bounds this loop, so it is zeroed afterwards; mark and lineno keep stale values.
  for (int16_t i = 0; i < dis2num; ++i) dis2[i].str = std::string();
  dis2num = 0;
}

void clearcandidates() {
  for (int16_t i = 0; i < disnum; ++i) dis[i].name = std::string();
  disnum = 0;
}

}  // namespace nolu
