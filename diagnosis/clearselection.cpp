// The selection slots of the chosen symptom files, and the restart that forgets them.
#include "console/console.h"
#include "diagnosis/nolu.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/search.h"

namespace nolu {

int16_t maxselsign = 0;
int16_t rsignno[SELFIL];
int16_t signno[FIL];

void resetslots() {
  maxselsign = 0;
  for (int16_t& f : rsignno) f = 0;
  for (int16_t& s : signno) s = 0;
  autodone.clear();
}

int16_t findslot(int fno) {
  for (int k = 0; k < maxselsign; ++k)
    if (rsignno[k] == fno) return int16_t(k);
  return -1;
}

int16_t selectslot(int fno) {
  if (fno < 0 || fno >= FIL) fatalmessage("signno[fno]:FIL over flow");
  int16_t slot = findslot(fno);
  if (slot >= 0) return slot;
  if (maxselsign >= SELFIL) fatalmessage("rsignno[maxselsign]:SELFIL over flow");
  signno[fno] = maxselsign;
  rsignno[maxselsign] = int16_t(fno);
  return maxselsign++;
}

// The slot table itself stays: slots are given out again from 0.
void clearselection() {
  freeentries();
  clearitemmarks();
  maxselsign = 0;
  autodone.clear();
}

}  // namespace nolu
