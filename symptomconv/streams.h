// Checked writes of the conversion's streams: a failure ends the program with a message naming
// the file, so no failed write ever reaches the success screen.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

namespace pivar {

constexpr size_t PIECE = 64 * 1024;  // bytes read from a file at a time

// Writes bytes to f and empties them.
void writechecked(FILE* f, std::string& bytes, const std::string& path);
// The end for a failed write or close of the output: a symptom file that stage 2 began to write
// anew is removed rather than left half written.
[[noreturn]] void outputfailed();
// Flushes f (tested) and rewinds it; nothing when f is not open.
void flushrewind(FILE* f, const std::string& path);

}  // namespace pivar
