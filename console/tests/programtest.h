// The fixture of every program's screen tests: a work directory of the test's own with its files,
// directories and settings records, a program of the suite run there headless with arguments and
// keys, and the frames it showed searched by text and colour.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/sjis.h"
#include "console/tests/headlesstest.h"
#include "platform/tests/testsupport.h"

// A private copy of a program of build/bin in a directory of its own, so that the programs it
// finds beside itself are only those a test puts there.
class ProgramCopy {
 public:
  explicit ProgramCopy(const std::string& name)
      : dir_(name + "bin"), path_(dir_.path() + "/" + name) {
    std::filesystem::copy_file(std::string(SUITE_BIN_DIR) + "/" + name, path_);
  }
  const std::string& path() const { return path_; }
  // The path of a copy of the program made on first use and kept until the test program ends.
  static const std::string& kept(const std::string& name) {
    static std::map<std::string, std::unique_ptr<ProgramCopy>> copies;
    std::unique_ptr<ProgramCopy>& copy = copies[name];
    if (!copy) copy = std::make_unique<ProgramCopy>(name);
    return copy->path();
  }

 private:
  testsupport::TempDir dir_;
  std::string path_;
};

class ProgramTest : public ::testing::Test, protected testsupport::WorkDir {
 protected:
  using Frame = headlesstest::Frame;
  using Run = headlesstest::Run;
  using Options = headlesstest::Options;

  // tag names the work directory ("suite-<tag>-XXXXXX").
  explicit ProgramTest(const std::string& tag = "work") : WorkDir(tag), work(root()) {}
  void SetUp() override { ASSERT_FALSE(work.empty()); }

  // The work directory, removed after the test. Its files (path, put, read, exists, mkdir,
  // cleardir) are named below it in UTF-8.
  const std::string work;

  // An executable shell script: a stand-in for a program the suite starts.
  void script(const std::string& rel, const std::string& body) {
    put(rel, "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(path(rel), std::filesystem::perms::owner_all);
  }
  // An 80-byte settings record holding the value (UTF-8), zero padded.
  static std::string record(const std::string& value) { return headlesstest::record(value); }
  // A settings file of 80-byte records (ini.dir, cini.dir).
  void records(const std::string& rel, const std::vector<std::string>& values) {
    std::string bytes;
    for (const std::string& v : values) bytes += record(v);
    put(rel, bytes);
  }

  // --- Runs ---
  // Runs program (a name of build/bin, or a path when it holds a "/") in the work directory.
  Run run(const std::string& program, const std::vector<std::string>& args, const std::string& keys,
          Options opt = {}) {
    opt.workdir = work;
    std::string exe = program.find('/') == std::string::npos
                          ? std::string(SUITE_BIN_DIR) + "/" + program
                          : program;
    return headlesstest::run(exe, args, keys, opt);
  }
  // The same with the printer set to a file, read back into the run's printer.
  Run run(const std::string& program, const std::vector<std::string>& args, const std::string& keys,
          bool printer) {
    Options opt;
    opt.printer = printer;
    return run(program, args, keys, opt);
  }

  // --- Frames ---
  // The first frame whose text holds the UTF-8 text; null when none does.
  static const Frame* find(const Run& r, const std::string& utf8) {
    for (const Frame& f : r.frames)
      if (f.contains(utf8)) return &f;
    return nullptr;
  }
  static bool shows(const Run& r, const std::string& utf8) { return find(r, utf8) != nullptr; }
  // The screen at the last key a run read: the frame before the one of its end, which clears it.
  static const Frame& lastscreen(const Run& r) {
    return r.frames.size() >= 2 ? r.frames[r.frames.size() - 2] : r.last();
  }
  // The text of n cells from (x, y), trailing blanks removed.
  static std::string cells(const Frame& f, int x, int y, int n) {
    std::string s = toutf8(f.raw(x, y, n));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  // Where the text (UTF-8) stands on the frame: its column and row, or false.
  static bool locate(const Frame& f, const std::string& utf8, int& x, int& y) {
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
  static int colourat(const Frame& f, const std::string& utf8) {
    int x, y;
    return locate(f, utf8, x, y) ? f.attr(x, y) : -1;
  }
  // The attribute of the colour codes 31..37 (bright on black) and 41..47 (black on a band).
  static int attrof(int colour) {
    static const int bright[7] = {0x0C, 0x0A, 0x0E, 0x09, 0x0D, 0x0B, 0x0F};
    static const int band[7] = {0xC0, 0xA0, 0xE0, 0x90, 0xD0, 0xB0, 0xF0};
    return colour >= 41 ? band[colour - 41] : bright[colour - 31];
  }
  // A key token n times, for a key file.
  static std::string keys(const std::string& key, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += key + " ";
    return s;
  }
};
