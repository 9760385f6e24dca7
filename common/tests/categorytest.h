// Category files for tests: categories described by their names in UTF-8, their parents and
// groups, written as the builder writes them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/categoryfile.h"
#include "console/sjis.h"

namespace categorytest {

// One category of a test's category file: its name in UTF-8, its lists without the LISTEND.
struct catdef {
  std::string name;
  std::vector<int16_t> adress = {common::NOPARENT};
  std::vector<int16_t> group = {0};
  int16_t shoflag = 0;
};

// The bytes of the category file of cats (a sign file with the shoflag column).
inline std::string catbytes(const std::vector<catdef>& cats, bool sign) {
  std::vector<common::catrecord> table;
  for (const catdef& c : cats) {
    common::catrecord r;
    r.adress = c.adress;
    r.group = c.group;
    r.name = tosjis(c.name);
    r.shoflag = c.shoflag;
    table.push_back(r);
  }
  std::vector<uint8_t> bytes = common::categoryfilebytes(table, int(table.size()), sign);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace categorytest
