// The fixture of NOLU's screen tests: the program-run fixture with NOLU's settings files,
// category files that BLOMET builds, and the frame of the results screen.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/sjis.h"
#include "console/tests/programtest.h"

namespace nolu {

class NoluRun : public ProgramTest {
 protected:
  using ProgramTest::ProgramTest;
  // ini.dir with the symptom-file root and the help directory, and except1.txt (all UTF-8).
  void settings(const std::string& root, const std::string& help, const std::string& except1) {
    records("ini.dir", {root, help});
    put("except1.txt", tosjis(except1));
  }
  // An empty symptom-file tree TREE\ as the root of ini.dir, with except1.txt.
  void tree(const std::string& except1) {
    mkdir("TREE");
    settings("TREE\\", "", except1);
  }
  // BLOMET builds a category file from a category text (lines in UTF-8, each ended by CR LF).
  void blomet(const std::string& textname, const std::string& utf8) {
    put(textname, tosjis(utf8));
    ASSERT_EQ(run("blomet", {textname, "1"}, "").status, 0) << textname;
  }
  // The frame of the results screen: the first from `from` on whose status bar names it.
  static int resultsframe(const Run& r, int from = 0) {
    for (size_t i = size_t(from); i < r.frames.size(); ++i)
      if (r.frames[i].row(25).find("診断病名表示画面") != std::string::npos) return int(i);
    return -1;
  }
};

}  // namespace nolu
