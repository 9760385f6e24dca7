// The listing of the symptom-file tree, made once at start-up: the directories breadth first,
// then the entries of each directory (symptom files, subdirectories, the back entry "..").
#include <new>

#include "console/console.h"
#include "diagnosis/nolufiles.h"
#include "platform/dosfs.h"

namespace nolu {

std::string curdir;
std::string dirname[DIR];
int16_t subdirno = 0;
int16_t dirnum = 0;
std::string filname[FIL];
uint8_t filflag[FIL];
int16_t dirfno[DIR];
int16_t filnum = 0;

// The walk's own tables below (dirid, dirparent) are set by each walk.
void resetfilelist() {
  curdir.clear();
  for (std::string& s : dirname) s.clear();
  subdirno = dirnum = 0;
  for (std::string& s : filname) s.clear();
  for (uint8_t& f : filflag) f = FILEFREE;
  for (int16_t& d : dirfno) d = 0;
  filnum = 0;
}

void freeentries() {
  for (uint8_t& f : filflag) {
    if (f == FILECHOSEN) f = FILEFREE;
    if (f == DIROPENED) f = DIRFREE;
  }
}

namespace {

Scan scans[DIR];

bool isdots(const std::string& name) {
  return name == "." || name == "..";
}

void storename(std::string& slot, const std::string& text, const char* what) {
  try {
    slot = text;
  } catch (const std::bad_alloc&) {
    fatalmessage(what);
  }
}

// The index of each listed directory's parent, to see a directory that leads back to one of its
// own ancestors (a symbolic link): that tree has no end.
int16_t dirparent[DIR];
int16_t scanning = 0;  // the directory subdirget is scanning

bool leadsback(const plat::DosFileId& h, int16_t from) {
  for (int16_t j = from; h.known && j >= 0; j = j == 0 ? int16_t(-1) : dirparent[j])
    if (scans[j].id == h) return true;
  return false;
}

}  // namespace

// The search of dir + "*.*" as DOS makes it: the pattern is what follows the last "\" (or the
// drive's ":"), so a directory written without its closing "\" searches its parent.
Scan searchof(const std::string& dir) {
  std::string search = dir + "*.*";
  size_t cut = 0;
  for (size_t i = 0; i < search.size(); i += sjisunit(search.c_str() + i)) {
    if (search[i] == '\\' || search[i] == '/' || (search[i] == ':' && i == 1)) cut = i + 1;
  }
  Scan s;
  s.dir = plat::dosdir(search.substr(0, cut));
  s.pattern = search.substr(cut);
  s.whole = cut == dir.size();
  return s;
}

void runscan(Scan& s) {
  s.entries = plat::dosfindin(s.dir, s.pattern, true, false, &s.id);
}

// True when entry e of scan s (of the directory dospath) is a directory.
bool isdirentry(const Scan& s, const std::string& dospath, const plat::DosDirEntry& e) {
  return s.whole ? e.isdir : plat::dosisdir(dospath + e.name);
}

size_t lastcomponent(const std::string& entry) {
  size_t start = 0;
  for (size_t i = 0; i < entry.size(); i += sjisunit(entry.c_str() + i))
    if (entry[i] == '\\' || entry[i] == '/') start = i + 1;
  return start;
}

bool isbackentry(const std::string& entry) {
  return entry.compare(lastcomponent(entry), std::string::npos, "..") == 0;
}

bool issymptomname(const std::string& name) {
  // "." is never the second byte of a double-byte character, so a byte search is exact.
  for (size_t i = 0; i + 3 <= name.size(); ++i) {
    if (name[i] == '.' && (name[i + 1] == 'Q' || name[i + 1] == 'q') &&
        (name[i + 2] == 'D' || name[i + 2] == 'd'))
      return true;
  }
  return false;
}

int16_t subdirget() {
  Scan& here = scans[scanning];
  runscan(here);
  // A root searched in its parent: the walk starts from the root's own identity (none known
  // when the root names nothing).
  if (scanning == 0 && !here.whole && !plat::dosfileid(curdir, here.id)) here.id = {};
  if (scanning > 0 && leadsback(here.id, dirparent[scanning])) fatalmessage("dir:DIR over flow");
  for (const plat::DosDirEntry& e : here.entries) {
    if (isdots(e.name) || !isdirentry(here, curdir, e)) continue;
    if (subdirno >= DIR - 1) fatalmessage("dir:DIR over flow");
    storename(dirname[subdirno], curdir + e.name, "dirname[subdirno]:領域確保ができません"_sj);
    Scan& sub = scans[subdirno];
    sub.dir = here.whole ? plat::dossubdir(here.dir, e) : plat::dosdir(curdir + e.name + "\\");
    sub.pattern = "*.*";
    sub.whole = true;
    dirparent[subdirno] = scanning;
    ++subdirno;
  }
  return subdirno;
}

int16_t fileget() {
  storename(dirname[0], curdir, "dirname");
  for (Scan& s : scans) s = Scan{};
  scans[0] = searchof(curdir);
  dirparent[0] = -1;
  subdirno = 1;
  scanning = 0;
  subdirget();
  // Breadth first: each level scans the directories the previous level found.
  int16_t a = 1, b = subdirno;
  while (a < b) {
    for (int16_t i = a; i < b; ++i) {
      dirname[i] += '\\';
      curdir = dirname[i];
      scanning = i;
      subdirget();
    }
    a = b;
    b = subdirno;
  }
  dirnum = subdirno;

  // Each directory's entries, from the search the walk made of it.
  int16_t k = 0;
  dirfno[0] = 0;
  for (int16_t j = 0; j < dirnum; ++j) {
    const Scan& s = scans[j];
    for (const plat::DosDirEntry& e : s.entries) {
      bool file = issymptomname(e.name);
      if (!file) {
        if (e.name == "." || (e.name == ".." && j == 0)) continue;
        if (!isdirentry(s, dirname[j], e)) continue;
      }
      if (k >= FIL) fatalmessage("fno:FIL over flow");
      storename(filname[k], dirname[j] + e.name, file ? "filname" : "filname[k]");
      if (!file) filflag[k] = DIRFREE;
      ++k;
    }
    dirfno[j + 1] = k;
  }
  for (Scan& s : scans) s = Scan{};
  if (k == 0) fatalmessage("no file");
  filnum = k;
  return k;
}

int16_t finddir() {
  for (int16_t j = 0; j < dirnum; ++j)
    if (dirname[j] == curdir) return j;
  return dirnum;
}

std::string displayname(int fno) {
  const std::string& entry = filname[fno];
  std::string name;
  if (isbackentry(entry)) {
    name = "..";
  } else {
    name = entry.substr(lastcomponent(entry));
    size_t dot = name.find('.');
    if (dot != std::string::npos)
      name.resize(dot);
    else
      name += '\\';
  }
  return sjiscut(name, FILEWIDTH);
}

}  // namespace nolu
