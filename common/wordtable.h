// The word table: variant written forms and the Roman numerals Ⅰ to ⅩⅢ inside names rewritten
// to one form, alike in the disease names of the symptom files and in the category names.
#pragma once
#include <cstddef>
#include <string>

namespace common {

struct wordrow {
  const char* written;      // Shift-JIS; "-99" ends the table
  const char* replacement;  // Shift-JIS
};

constexpr int WORDROWS = 19;
// The rows in the order they apply, then the end row "-99".
extern const wordrow wordtable[WORDROWS + 1];
// Bytes a name can grow by in replacewords (rows 1, 2 and 5 two each, rows 3 and 19 one each).
constexpr size_t WORDGROWTH = 8;

// For each row in order: the first occurrence of its written form in s that starts at a
// character boundary is replaced by the row's replacement; later rows see what earlier rows made.
void replacewords(std::string& s);

}  // namespace common
