// The selection slots of the chosen symptom files, and the restart that forgets them.
#include <cstring>

#include "console/console.h"
#include "diagnosis/nolu.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/search.h"

namespace nolu {

int16_t maxselsign = 0;
int16_t rsignno[SELFIL];
int16_t signno[FIL];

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

void clearselection() {
  for (int i = 0; i < FIL; ++i) {
    if (filflag[i] == FILECHOSEN) filflag[i] = FILEFREE;
    if (filflag[i] == DIROPENED) filflag[i] = DIRFREE;
  }
  for (int k = 0; k < maxselsign && k < SELFIL; ++k) std::memset(itemmark[k], 0, MAXLINE);
  maxselsign = 0;
  autodone.clear();
}

}  // namespace nolu
