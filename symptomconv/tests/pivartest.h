// The fixture of PIVAR's and TORVELIS's screen tests: a work directory of their own, private
// copies of the programs (so the programs found beside them are the test's), cini.dir and source
// files written, and the frames of a headless run searched by text and colour.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/sjis.h"
#include "console/tests/headlesstest.h"

namespace pivartest {

namespace fs = std::filesystem;
using headlesstest::Frame;
using Session = headlesstest::Run;

// Attributes of the colour codes 31..37 and 41..47.
inline int attrof(int colour) {
  static const int bright[7] = {0x0C, 0x0A, 0x0E, 0x09, 0x0D, 0x0B, 0x0F};
  static const int band[7] = {0xC0, 0xA0, 0xE0, 0x90, 0xD0, 0xB0, 0xF0};
  return colour >= 41 ? band[colour - 41] : bright[colour - 31];
}

// An 80-byte record of cini.dir holding the value (UTF-8), zero padded.
inline std::string record(const std::string& value) {
  std::string r = tosjis(value);
  r.resize(80, '\0');
  return r;
}

// Where the text (UTF-8) stands on the frame: its column and row, or false.
inline bool locate(const Frame& f, const std::string& utf8, int& x, int& y) {
  std::string want = tosjis(utf8);
  for (y = 1; y <= int(f.bytes.size()); ++y) {
    std::string row = f.raw(1, y, int(f.bytes[size_t(y - 1)].size() / 2));
    size_t at = row.find(want);
    if (at != std::string::npos) {
      x = int(at) + 1;
      return true;
    }
  }
  return false;
}
// The attribute of the first cell of the text, -1 when it is not on the frame.
inline int colourat(const Frame& f, const std::string& utf8) {
  int x, y;
  return locate(f, utf8, x, y) ? f.attr(x, y) : -1;
}
// The first frame that shows the text; null when none does.
inline const Frame* find(const Session& r, const std::string& utf8) {
  for (const Frame& f : r.frames)
    if (f.contains(utf8)) return &f;
  return nullptr;
}
// The text of n cells from (x, y), trailing blanks removed.
inline std::string cells(const Frame& f, int x, int y, int n) {
  std::string s = toutf8(f.raw(x, y, n));
  return s.substr(0, s.find_last_not_of(' ') + 1);
}
// The last screen a run showed: the frame before the one of its end (the end clears the screen).
inline const Frame& lastscreen(const Session& r) {
  return r.frames.size() >= 2 ? r.frames[r.frames.size() - 2] : r.frames.back();
}
inline std::string repeat(const std::string& key, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += key + " ";
  return s;
}

// PIVAR copied alone, so that NOLU and TORVELIS are found only where a test puts them (the work
// directory, searched first).
class ProgramRun : public ::testing::Test {
 protected:
  static inline std::string bindir;
  static void SetUpTestSuite() {
    bindir = headlesstest::tempdir("pivarbin");
    fs::copy_file(std::string(SUITE_BIN_DIR) + "/pivar", bindir + "/pivar");
  }
  static void TearDownTestSuite() { fs::remove_all(bindir); }

  std::string work;
  void SetUp() override { work = headlesstest::tempdir("pivar"); }
  void TearDown() override { fs::remove_all(work); }

  std::string path(const std::string& rel) const { return (fs::path(work) / rel).string(); }
  // A file below the work directory, its name in UTF-8, its bytes as they are.
  void put(const std::string& rel, const std::string& bytes) {
    fs::path p = fs::path(work) / rel;
    fs::create_directories(p.parent_path());
    headlesstest::writefile(p.string(), bytes);
  }
  std::string read(const std::string& rel) const { return headlesstest::readfile(path(rel)); }
  bool exists(const std::string& rel) const { return fs::exists(fs::symlink_status(path(rel))); }
  void mkdir(const std::string& rel) { fs::create_directories(fs::path(work) / rel); }
  // An executable stand-in for a program, started by the suite like the real one.
  void script(const std::string& rel, const std::string& body) {
    put(rel, "#!/bin/sh\n" + body + "\n");
    fs::permissions(fs::path(work) / rel, fs::perms::owner_all);
  }
  // cini.dir of the four directories (UTF-8).
  void settings(const std::string& source, const std::string& converted,
                const std::string& temp = "", const std::string& help = "") {
    put("cini.dir", record(source) + record(converted) + record(temp) + record(help));
  }
  // A program of the suite copied into the work directory.
  void install(const std::string& program) {
    fs::copy_file(std::string(SUITE_BIN_DIR) + "/" + program, path(program),
                  fs::copy_options::overwrite_existing);
  }
  // Runs a program of the work directory, or PIVAR's copy.
  Session run(const std::string& program, const std::string& keys, headlesstest::Options opt = {}) {
    opt.workdir = work;
    return headlesstest::run(program == "pivar" ? bindir + "/pivar" : path(program), {}, keys, opt);
  }
  Session pivar(const std::string& keys, headlesstest::Options opt = {}) {
    return run("pivar", keys, opt);
  }
};

}  // namespace pivartest
