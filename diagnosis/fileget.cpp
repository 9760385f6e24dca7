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

namespace {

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

// Identity of each listed directory and the index of its parent, to see a directory that leads
// back to one of its own ancestors (a symbolic link): that tree has no end.
HostDir dirid[DIR];
int16_t dirparent[DIR];
int16_t scanning = 0;  // the directory subdirget is scanning

bool leadsback(const HostDir& h, int16_t from) {
  for (int16_t j = from; h.known && j >= 0; j = j == 0 ? int16_t(-1) : dirparent[j])
    if (dirid[j].known && dirid[j].id == h.id) return true;
  return false;
}

}  // namespace

std::vector<plat::DosDirEntry> dossearch(const std::string& dir, const char* pattern,
                                         bool withdirs) {
  std::string search = dir + pattern;
  size_t cut = 0;
  for (size_t i = 0; i < search.size(); i += sjisunit(search.c_str() + i)) {
    if (search[i] == '\\' || search[i] == '/' || (search[i] == ':' && i == 1)) cut = i + 1;
  }
  return plat::dosfindall(search.substr(0, cut), search.substr(cut), withdirs);
}

HostDir hostdir(const std::string& dospath) {
  HostDir h;
  // The current directory is named by an empty path.
  h.known = plat::dosfileid(dospath.empty() ? std::string(".") : dospath, h.id);
  return h;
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
  for (const plat::DosDirEntry& e : dossearch(curdir, "*.*")) {
    if (isdots(e.name) || !plat::dosisdir(curdir + e.name)) continue;
    if (subdirno >= DIR - 1) fatalmessage("dir:DIR over flow");
    HostDir h = hostdir(curdir + e.name);
    if (leadsback(h, scanning)) fatalmessage("dir:DIR over flow");
    storename(dirname[subdirno], curdir + e.name, "dirname[subdirno]:領域確保ができません"_sj);
    dirid[subdirno] = h;
    dirparent[subdirno] = scanning;
    ++subdirno;
  }
  return subdirno;
}

int16_t fileget() {
  storename(dirname[0], curdir, "dirname");
  dirid[0] = hostdir(curdir);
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

  int16_t k = 0;
  dirfno[0] = 0;
  for (int16_t j = 0; j < dirnum; ++j) {
    for (const plat::DosDirEntry& e : dossearch(dirname[j], "*.*")) {
      bool file = issymptomname(e.name);
      if (!file) {
        if (e.name == "." || (e.name == ".." && j == 0)) continue;
        if (!plat::dosisdir(dirname[j] + e.name)) continue;
      }
      if (k >= FIL) fatalmessage("fno:FIL over flow");
      storename(filname[k], dirname[j] + e.name, file ? "filname" : "filname[k]");
      if (!file) filflag[k] = DIRFREE;
      ++k;
    }
    dirfno[j + 1] = k;
  }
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
