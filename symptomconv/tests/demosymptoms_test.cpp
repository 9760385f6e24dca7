// The demo's symptom files are what PIVAR makes of the demo's source texts: every directory of
// demo/KWT converted headless, each result byte for byte the *.QD beside NOLU's demo data; and
// the sources keep showing what PIVAR folds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/sjis.h"
#include "console/tests/programtest.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readfile;

const fs::path kDemo = fs::path(SUITE_SOURCE_DIR) / "demo";

// The source texts of one directory of demo/KWT.
std::vector<fs::path> sources(const fs::path& dir) {
  std::vector<fs::path> v;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".KWT") v.push_back(e.path());
  return v;
}

std::vector<fs::path> sourcedirs() {
  std::vector<fs::path> dirs = {kDemo / "KWT"};
  for (const auto& e : fs::recursive_directory_iterator(kDemo / "KWT"))
    if (e.is_directory()) dirs.push_back(e.path());
  return dirs;
}

class DemoSymptoms : public ProgramTest {
 protected:
  DemoSymptoms() : ProgramTest("demoqd") {}
};

TEST_F(DemoSymptoms, EverySymptomFileIsWhatPivarMakesOfItsSource) {
  int converted = 0;
  for (const fs::path& dir : sourcedirs()) {
    std::vector<fs::path> list = sources(dir);
    if (list.empty()) continue;
    fs::path rel = fs::relative(dir, kDemo / "KWT");
    SCOPED_TRACE(rel.string());
    // Without cini.dir PIVAR converts in its current directory. Entry k of the grid is k Rights
    // from the first, so every source is converted whatever the order of the grid.
    cleardir();
    std::string typed = "ESC ";
    for (size_t k = 0; k < list.size(); ++k) {
      fs::copy_file(list[k], path(list[k].filename().string()));
      typed += keys("RIGHT", int(k)) + "RET ESC ";
    }
    Run r = run("pivar", {}, typed + "F2");
    EXPECT_EQ(r.status, 0);
    for (const fs::path& p : list) {
      std::string name = p.stem().string() + ".QD";
      fs::path demo = kDemo / "SYMPTOM" / rel / name;
      ASSERT_TRUE(fs::exists(path(name))) << name << " was not converted: a syntax error in " << p;
      EXPECT_TRUE(read(name) == readfile(demo.string()))
          << "demo/SYMPTOM/" << (rel / name).string()
          << " differs from what PIVAR makes of its source: rebuild it with the target "
             "demosymptoms";
      ++converted;
    }
  }
  // Every symptom file of the demo has its source.
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kDemo / "SYMPTOM"))
    if (e.path().extension() == ".QD") ++files;
  EXPECT_EQ(converted, files);
}

TEST_F(DemoSymptoms, SourcesShowWhatPivarFolds) {
  std::string all;
  for (const fs::path& dir : sourcedirs())
    for (const fs::path& p : sources(dir)) {
      std::string text = readfile(p.string());
      std::string qd = readfile(
          (kDemo / "SYMPTOM" / fs::relative(dir, kDemo / "KWT") / (p.stem().string() + ".QD"))
              .string());
      EXPECT_NE(text, qd) << p << " converts to itself: it shows no folding";
      all += text;
    }
  const std::pair<std::string, const char*> shown[] = {
      {tosjis("（"), "full-width list brackets"},
      {tosjis("＃"), "full-width item starts"},
      {"\x85\x47", "NEC list brackets"},
      {"\x85\x42", "NEC item starts"},
      {tosjis("(インフルエンザ"), "full-width katakana in a list"},
      {tosjis("，"), "full-width commas"},
      {tosjis("欝血"), "a form the word table rewrites"},
      {tosjis("硬塞"), "a form the word table rewrites"},
      {tosjis("　"), "full-width blanks"},
      {"\f", "a form feed"},
  };
  for (auto& [bytes, what] : shown) EXPECT_NE(all.find(bytes), std::string::npos) << what;
}

}  // namespace
