// The category file (aisign.bin for the sign categories, ailoca.bin for the location categories):
// its limits and list marks, one category as the file holds it, the reader and the writer's bytes.
// All 16-bit numbers are stored high byte first; no header.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace common {

// Limits.
constexpr int SCATE = 4000;  // sign categories a reader's table holds; a build makes at most 3999
constexpr int LCATE = 3000;  // location categories; a build makes at most 2999
constexpr int LISTLEN = 49;  // values of one list before its LISTEND
constexpr int NAMELEN = 59;  // bytes of one name before its 0

// Marks in the lists.
constexpr int16_t NOPARENT = -1;  // the parent list of a top-level category
constexpr int16_t LISTEND = -9;   // ends every list in the file

// One category as the file holds it. The lists hold their values without LISTEND.
struct catrecord {
  std::vector<int16_t> adress;  // parents, main parent first; {NOPARENT} alone at top level
  std::vector<int16_t> group;   // top-level groups, in the order it joined them
  std::string name;             // Shift-JIS
  int16_t work = 0;             // 0 as written
  int16_t shoflag = 0;          // sign files: 1 when the text name ended in 症 (-1: not in file)
};

// What a read came to; the reader answers a failure with its own message.
enum class catfileresult { ok, damaged, readerror };

// Reads a category file from f, byte by byte in column order, into table (N entries). A sign
// file (sign) has the sixth column; a byte missing from it reads as shoflag -1. Refused as
// damaged: an end of file inside the first five columns, N over limit, a list of more than
// LISTLEN values, a name of more than NAMELEN bytes, a parent other than NOPARENT outside
// 0 .. N-1. The caller opens and closes f.
catfileresult readcategoryfile(FILE* f, bool sign, int limit, std::vector<catrecord>& table);

// The bytes of the category file of table[0 .. n-1], column by column; sign adds the shoflag
// column.
std::vector<uint8_t> categoryfilebytes(const std::vector<catrecord>& table, int n, bool sign);

}  // namespace common
