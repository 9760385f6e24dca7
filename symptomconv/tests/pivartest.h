// The fixture of PIVAR's and TORVELIS's screen tests: the program-run fixture with a private copy
// of PIVAR (so the programs found beside it are the test's), cini.dir, and programs of the suite
// copied into the work directory.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/tests/programtest.h"

namespace pivartest {

namespace fs = std::filesystem;
using Session = headlesstest::Run;

class ProgramRun : public ProgramTest {
 protected:
  ProgramRun() : ProgramTest("pivar") {}

  // cini.dir of the four directories (UTF-8).
  void settings(const std::string& source, const std::string& converted,
                const std::string& temp = "", const std::string& help = "") {
    records("cini.dir", {source, converted, temp, help});
  }
  // A program of the suite copied into the work directory.
  void install(const std::string& program) {
    fs::copy_file(std::string(SUITE_BIN_DIR) + "/" + program, path(program),
                  fs::copy_options::overwrite_existing);
  }
  // Runs a program of the work directory, or PIVAR copied alone, so that NOLU and TORVELIS are
  // found only where a test puts them (the work directory, searched first).
  Session run(const std::string& program, const std::string& keys, Options opt = {}) {
    return ProgramTest::run(program == "pivar" ? ProgramCopy::kept("pivar") : path(program), {},
                            keys, opt);
  }
  Session pivar(const std::string& keys, Options opt = {}) { return run("pivar", keys, opt); }
};

}  // namespace pivartest
