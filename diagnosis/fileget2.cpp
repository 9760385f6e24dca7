// The symptom search's own walk of the symptom-file tree, made afresh at every search: the
// directories breadth first, then the "*.QD" files of each directory in the order of its listing.
#include <new>

#include "console/console.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/search.h"

namespace nolu {

std::string rootdir2;
std::vector<std::string> dirname2;
std::vector<std::string> filname2;

namespace {

// Identity and parent of each directory of the walk, to pass over a directory that leads back
// to one of its own ancestors (a symbolic link): walking it would never end.
std::vector<HostDir> dirid2;
std::vector<int> dirparent2;
std::vector<std::vector<std::string>> dirfiles2;  // the symptom files of each directory
int scanning2 = 0;                                // the directory subdirget2 is scanning

bool leadsback2(const HostDir& h, int from) {
  for (int j = from; h.known && j >= 0; j = dirparent2[size_t(j)])
    if (dirid2[size_t(j)].known && dirid2[size_t(j)].id == h.id) return true;
  return false;
}

void store(std::vector<std::string>& table, std::string text, const char* what) {
  try {
    table.push_back(std::move(text));
  } catch (const std::bad_alloc&) {
    fatalmessage(what);
  }
}

}  // namespace

int subdirget2() {
  // One listing of the directory gives its subdirectories and its symptom files; the files are
  // kept aside and listed after the walk, directory after directory in dirname2 order.
  std::vector<std::string> files;
  for (const plat::DosDirEntry& e : dossearch(rootdir2, "*.*")) {
    if (!e.isdir) {
      // A directory named like a symptom file is no file: the search returns files only.
      if (plat::doswildmatch("*.QD", e.name) && issymptomname(e.name))
        store(files, rootdir2 + e.name, "filname2[k]:領域確保ができません"_sj);
      continue;
    }
    if (e.name == "." || e.name == "..") continue;
    HostDir h = hostdir(rootdir2 + e.name);
    if (leadsback2(h, scanning2)) continue;
    store(dirname2, rootdir2 + e.name, "dirname2[subdirno]:領域確保ができません"_sj);
    dirid2.push_back(h);
    dirparent2.push_back(scanning2);
  }
  dirfiles2.push_back(std::move(files));
  return int(dirname2.size());
}

int fileget2() {
  dirname2.clear();
  dirid2.clear();
  dirparent2.clear();
  dirfiles2.clear();
  filname2.clear();
  store(dirname2, rootdir2, "dirname2[0]:領域確保ができません"_sj);
  dirid2.push_back(hostdir(rootdir2));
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
  if (filname2.empty()) fatalmessage("fileget2:no file");
  dirname2.clear();
  dirname2.shrink_to_fit();
  dirid2.clear();
  dirparent2.clear();
  dirfiles2.clear();
  return int(filname2.size());
}

}  // namespace nolu
