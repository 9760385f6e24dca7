// The symptom search's scan: every disease list of every symptom file of the walk, one match for
// each item whose list names the searched disease.
#include <new>

#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/search.h"

namespace nolu {

std::vector<std::string> dissign;
std::vector<int> dissgfno;
std::vector<int> dissgitem;

void resetdissign() {
  dissign.clear();
  dissign.shrink_to_fit();
  dissgfno.clear();
  dissgitem.clear();
}

int dissgfileopen(int count, const std::string& name) {
  dissign.clear();
  dissgfno.clear();
  dissgitem.clear();
  const std::string key = diseasekey(name);
  ListReader reader(true, false);
  std::string token;
  for (int i = 0; i < count && size_t(i) < filname2.size(); ++i) {
    const std::string& file = filname2[size_t(i)];
    if (!reader.open(file)) continue;
    while (reader.nextlist()) {
      if (!findtoken(reader.list, key, token)) continue;
      try {
        dissign.push_back(file + "/" + reader.text + "/" + token);
        dissgfno.push_back(i);
        dissgitem.push_back(reader.item - 1);
      } catch (const std::bad_alloc&) {
        fatalmessage("dissgfileopen:dissign[k]:領域確保ができません"_sj);
      }
    }
    reader.close();
  }
  return int(dissign.size());
}

}  // namespace nolu
