// BLOMET's build of a category text in process, for the tests that compare with what it gives.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "categorytools/blomet.h"
#include "common/categoryfile.h"

namespace blomettest {

// The table built from a text of the given kind (name is the text's path in messages); returns
// its count.
inline int buildtable(const blomet::catkind& kind, const std::string& text,
                      std::vector<blomet::catrecord>& table, const char* name = "test.txt") {
  FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  int n = blomet::buildcategories(kind, table, f, name);
  std::fclose(f);
  return n;
}

// The bytes of the category file built from the text, and its table in out.
inline std::vector<uint8_t> buildfile(const blomet::catkind& kind, const std::string& text,
                                      std::vector<blomet::catrecord>* out = nullptr,
                                      const char* name = "test.txt") {
  std::vector<blomet::catrecord> table;
  int n = buildtable(kind, text, table, name);
  if (out) *out = table;
  return common::categoryfilebytes(table, n, kind.sign);
}

}  // namespace blomettest
