// The symptom-file reader: the text of one file into pno with the offsets of its items' "#" in
// the file's selection slot, and the small readers of that text.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "console/console.h"
#include "diagnosis/nolufiles.h"
#include "platform/dosfs.h"

namespace nolu {

std::string pno;
uint16_t itempos[SELFIL][MAXLINE];
uint8_t itemmark[SELFIL][MAXLINE];

void resetsymptomfile() {
  pno.clear();
  std::memset(itempos, 0, sizeof itempos);
  clearitemmarks();
}

void clearitemmarks() {
  std::memset(itemmark, MARKNONE, sizeof itemmark);
}

int16_t readsymptomfile(int fno) {
  if (fno < 0 || fno >= FIL) fatalmessage("signno[fno]:FIL over flow");
  int slot = signno[fno];
  if (slot < 0 || slot >= SELFIL) fatalmessage("rsignno[maxselsign]:SELFIL over flow");
  std::string filepath = filname[fno];
  std::string pno2;
  try {
    pno2.reserve(MAXFILSIZE + 1);
  } catch (const std::bad_alloc&) {
    fatalmessage("pno2:alloca:領域確保ができません"_sj);
  }
  FILE* f = plat::dosfopen(filepath, "rb");
  if (!f) {
    notifyfilemissing(filepath.c_str());
    return -1;
  }
  // Read one byte past the limit, so that a file of exactly MAXFILSIZE bytes passes.
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    if (pno2.size() + n > size_t(MAXFILSIZE)) fatalmessage("pno2:MAXFILSIZE over flow");
    pno2.append(chunk, n);
  }
  if (std::ferror(f)) fatalreaderror(filepath.c_str());
  plat::dosfclose(f);

  // The text ends at its first zero byte: items behind it would point past the copy.
  size_t end = pno2.find('\0');
  if (end != std::string::npos) pno2.resize(end);
  int16_t count = 0;
  for (size_t i = 0; i < pno2.size(); ++i) {
    if (pno2[i] == '\f') pno2[i] = '\r';
    if (pno2[i] == '#') {
      if (count < MAXLINE) itempos[slot][count] = uint16_t(i);
      ++count;
    }
  }
  try {
    pno = std::move(pno2);
  } catch (const std::bad_alloc&) {
    fatalmessage("filopen:pno:領域確保ができません"_sj);
  }
  return count;
}

int16_t readsymptomitems(int fno) {
  int16_t n = readsymptomfile(fno);
  return n > MAXITEMS ? int16_t(MAXITEMS) : n;
}

void releasesymptomfile() {
  pno.clear();
  pno.shrink_to_fit();
}

namespace {
// Offset of the "#" of item k (from 1) of slot, or npos when the text does not hold it.
size_t itemoffset(int slot, int k) {
  if (slot < 0 || slot >= SELFIL || k < 1 || k > MAXLINE) return std::string::npos;
  size_t pos = itempos[slot][k - 1];
  if (pos >= pno.size() || pno[pos] != '#') return std::string::npos;
  return pos;
}
}  // namespace

std::string itemtextof(int slot, int k) {
  size_t pos = itemoffset(slot, k);
  if (pos == std::string::npos) return "";
  size_t open = pno.find_first_of("(#", pos + 1);
  if (open == std::string::npos || pno[open] != '(') return "";
  return pno.substr(pos, open - pos);
}

std::string itemdiseasesof(int slot, int k) {
  size_t pos = itemoffset(slot, k);
  if (pos == std::string::npos) return "";
  size_t open = pno.find_first_of("(#", pos + 1);
  if (open == std::string::npos || pno[open] != '(') return "";
  size_t close = pno.find_first_of(")#", open + 1);
  if (close == std::string::npos || pno[close] != ')') return "";
  return pno.substr(open + 1, close - open - 1);
}

}  // namespace nolu
