// The symptom search's own walk of the symptom-file tree, made afresh at every search: the
// directories breadth first, then the "*.QD" files of each directory in the order of its search.
#include <new>

#include "console/console.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/search.h"

namespace nolu {

std::string rootdir2;
std::vector<std::string> dirname2;
std::vector<std::string> filname2;

namespace {

// The search made of each directory of the walk and the index of its parent, to pass over a
// directory that leads back to one of its own ancestors (a symbolic link): its walk would never
// end. The symptom files each search found wait there for the end of the walk.
std::vector<Scan> scans2;
std::vector<int> dirparent2;
std::vector<std::vector<std::string>> dirfiles2;
int scanning2 = 0;  // the directory subdirget2 is scanning

bool leadsback2(const plat::DosFileId& id, int from) {
  for (int j = from; id.known && j >= 0; j = dirparent2[size_t(j)])
    if (scans2[size_t(j)].id == id) return true;
  return false;
}

void store(std::vector<std::string>& table, std::string text, const char* what) {
  try {
    table.push_back(std::move(text));
  } catch (const std::bad_alloc&) {
    fatalmessage(what);
  }
}

void releasewalk() {
  dirname2.clear();
  dirname2.shrink_to_fit();
  scans2.clear();
  dirparent2.clear();
  dirfiles2.clear();
}

}  // namespace

void resetfileget2() {
  rootdir2.clear();
  releasewalk();
  filname2.clear();
  filname2.shrink_to_fit();
}

int subdirget2() {
  size_t at = size_t(scanning2);
  runscan(scans2[at]);
  // A root searched in its parent: the walk starts from the root's own identity (none known
  // when the root names nothing).
  if (at == 0 && !scans2[0].whole && !plat::dosfileid(rootdir2, scans2[0].id)) scans2[0].id = {};
  std::vector<std::string> files;
  if (at > 0 && leadsback2(scans2[at].id, dirparent2[at])) {
    dirfiles2.push_back(std::move(files));
    return int(dirname2.size());
  }
  // One search of the directory gives its subdirectories and its symptom files.
  const Scan here = std::move(scans2[at]);
  for (const plat::DosDirEntry& e : here.entries) {
    bool isdir = isdirentry(here, rootdir2, e);
    if (!isdir) {
      // A directory named like a symptom file is no file: the search returns files only.
      if (plat::doswildmatch("*.QD", e.name) && issymptomname(e.name))
        store(files, rootdir2 + e.name, "filname2[k]:領域確保ができません"_sj);
      continue;
    }
    if (e.name == "." || e.name == "..") continue;
    store(dirname2, rootdir2 + e.name, "dirname2[subdirno]:領域確保ができません"_sj);
    Scan sub;
    sub.dir = here.whole ? plat::dossubdir(here.dir, e) : plat::dosdir(rootdir2 + e.name + "\\");
    sub.pattern = "*.*";
    sub.whole = true;
    scans2.push_back(std::move(sub));
    dirparent2.push_back(scanning2);
  }
  scans2[at].id = here.id;  // kept for the test of the directories below
  dirfiles2.push_back(std::move(files));
  return int(dirname2.size());
}

int fileget2() {
  releasewalk();
  filname2.clear();
  store(dirname2, rootdir2, "dirname2[0]:領域確保ができません"_sj);
  scans2.push_back(searchof(rootdir2));
  dirparent2.push_back(-1);
  scanning2 = 0;
  subdirget2();
  // Breadth first: each level scans the directories the previous level found, so directories
  // are scanned in their dirname2 order.
  size_t a = 1, b = dirname2.size();
  while (a < b) {
    for (size_t i = a; i < b; ++i) {
      dirname2[i] += '\\';
      rootdir2 = dirname2[i];
      scanning2 = int(i);
      subdirget2();
    }
    a = b;
    b = dirname2.size();
  }

  for (std::vector<std::string>& files : dirfiles2)
    for (std::string& f : files)
      store(filname2, std::move(f), "filname2[k]:領域確保ができません"_sj);
  releasewalk();
  if (filname2.empty()) fatalmessage("fileget2:no file");
  return int(filname2.size());
}

}  // namespace nolu
