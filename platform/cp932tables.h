// The CP932 tables, data in the source (cp932tables.cpp, written by platform/gen/cp932gen.cpp
// from glibc's iconv), for cp932.cpp and its tests.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat::cp932data {

// Lead bytes 81h-9Fh and E0h-FCh, trail bytes 40h-7Eh and 80h-FCh, each counted from 0.
constexpr size_t leadcount = 60;
constexpr size_t trailcount = 188;

// The Unicode character of each code; 0 for none (and for the lead bytes among single bytes).
extern const char16_t singlebyte[256];
extern const char16_t doublebyte[leadcount * trailcount];  // by lead, then trail

// Unicode to code, in ascending order of the character, one code for each character.
struct CodeOf {
  char16_t u;
  uint16_t code;
};
extern const CodeOf fromunicode[];
extern const size_t fromunicodecount;

// Double-byte codes whose character terminals draw one column wide (East Asian Width other
// than W and F), as ranges first..last in ascending order.
struct CodeRange {
  uint16_t first, last;
};
extern const CodeRange narrow[];
extern const size_t narrowcount;

}  // namespace plat::cp932data
