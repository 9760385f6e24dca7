// The settings records of which ini.dir and cini.dir are made: 80 bytes each, a directory path
// ending in "\", its NUL and zero padding; read and written alike by every program that keeps one.
#pragma once
#include <array>
#include <string>

namespace common {

constexpr int DIRRECORD = 80;  // bytes of one record: a path of at most 79 bytes, NUL, zeros
using dirrecord = std::array<char, DIRRECORD>;

// What a read or a write came to; each program answers a failure with its own message.
enum class recordresult { ok, cannotopen, readerror, writeerror };

// Reads the file at path into records[0 .. n-1] in place, every byte to the end of the file:
// each record takes its bytes up to and including its first NUL and keeps the rest of what it
// held; bytes past the n records are read and dropped; records a short file does not reach stay
// as they were. reached, when given, gets the number of records the file reached.
recordresult readdirrecords(const std::string& path, dirrecord* records, int n,
                            int* reached = nullptr);
// The path a record holds: its bytes up to its first NUL, all 80 when it has none.
std::string recordtext(const dirrecord& record);
// The record of a value: its first 80 bytes, zero padded (a value of 80 bytes keeps no NUL).
dirrecord makerecord(const std::string& value);
// Writes records[0 .. n-1] to the file at path, 80 bytes each: into a temporary file beside it
// ("ini.tmp" for "ini.dir"), which then takes the file's place, so that the file is either as it
// was or whole. cannotopen when the temporary file cannot be made; writeerror when writing it or
// putting it in place failed, the temporary file then removed. A symbolic link or a device at
// path is written through in place.
recordresult writedirrecords(const std::string& path, const dirrecord* records, int n);

}  // namespace common
