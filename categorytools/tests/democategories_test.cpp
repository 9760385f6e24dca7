// The demo's category files: demo/category/scateg.txt and lcateg.txt are what TESKORIN makes of
// the sources ssource.txt and lsource.txt beside them, demo/aisign.bin and demo/ailoca.bin what
// BLOMET builds from the texts, and the texts are well formed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "categorytools/blomet.h"
#include "console/tests/headlesstest.h"

namespace fs = std::filesystem;
using headlesstest::readfile;

namespace {

const std::string kDemo = std::string(SUITE_SOURCE_DIR) + "/demo";
const std::string kBlomet = std::string(SUITE_BIN_DIR) + "/blomet";
const std::string kTeskorin = std::string(SUITE_BIN_DIR) + "/teskorin";

struct demofile {
  const char* text;
  const char* file;
  const blomet::catkind& kind;
};
const demofile kFiles[] = {{"scateg.txt", "aisign.bin", blomet::signkind},
                           {"lcateg.txt", "ailoca.bin", blomet::locakind}};

TEST(DemoCategories, FilesAreWhatBlometBuildsFromTheTexts) {
  std::string dir = headlesstest::tempdir("democat");
  for (const demofile& d : kFiles) {
    SCOPED_TRACE(d.file);
    std::string text = readfile(kDemo + "/category/" + d.text);
    ASSERT_FALSE(text.empty());
    headlesstest::writefile(dir + "/" + d.text, text);
    headlesstest::Options opt;
    opt.workdir = dir;
    EXPECT_EQ(headlesstest::run(kBlomet, {d.text, "1"}, "", opt).status, 0);
    EXPECT_TRUE(readfile(dir + "/" + d.file) == readfile(kDemo + "/" + d.file))
        << "demo/" << d.file << " is out of date: rebuild it with the target democategories";
  }
  fs::remove_all(dir);
}

// The whole chain, as the target democategories runs it: TESKORIN keeps its files (f.10) and
// hands over to BLOMET, which builds the category file in the same directory.
TEST(DemoCategories, SourcesGiveTheTextsAndFilesThroughTeskorinAndBlomet) {
  struct chain {
    const char* source;
    const char* kind;
    const char* text;
    const char* file;
  };
  std::string dir = headlesstest::tempdir("demochain");
  for (const chain& c : {chain{"ssource.txt", "S", "scateg.txt", "aisign.bin"},
                         chain{"lsource.txt", "L", "lcateg.txt", "ailoca.bin"}}) {
    SCOPED_TRACE(c.source);
    headlesstest::writefile(dir + "/" + c.source, readfile(kDemo + "/category/" + c.source));
    headlesstest::Options opt;
    opt.workdir = dir;
    headlesstest::Run r = headlesstest::run(kTeskorin, {c.source, c.kind, "."}, "F10", opt);
    EXPECT_EQ(r.status, 0) << "the source has errors or BLOMET stopped";
    const char* stale = " is out of date: rebuild it with the target democategories";
    EXPECT_TRUE(readfile(dir + "/" + c.text) == readfile(kDemo + "/category/" + c.text))
        << "demo/category/" << c.text << stale;
    EXPECT_TRUE(readfile(dir + "/" + c.file) == readfile(kDemo + "/" + c.file))
        << "demo/" << c.file << stale;
  }
  fs::remove_all(dir);
}

TEST(DemoCategories, TextsAreWellFormedTrees) {
  for (const demofile& d : kFiles) {
    SCOPED_TRACE(d.text);
    std::string text = readfile(kDemo + "/category/" + d.text);
    // Every line: "/" first, "/" CR LF last.
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find("\r\n", start);
      ASSERT_NE(end, std::string::npos) << "a line without CR LF at byte " << start;
      std::string line = text.substr(start, end - start);
      ASSERT_GE(line.size(), 2u);
      EXPECT_EQ(line.front(), '/') << line;
      EXPECT_EQ(line.back(), '/') << line;
      EXPECT_EQ(line.find('\n'), std::string::npos);
      start = end + 2;
    }
    // Every category hangs in the tree: a top level with its one group, or real parents.
    FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    std::vector<blomet::catrecord> table;
    int n = blomet::buildcategories(d.kind, table, f, d.text);
    std::fclose(f);
    EXPECT_GT(n, 10);
    int top = 0;
    for (const blomet::catrecord& c : table) {
      ASSERT_FALSE(c.adress.empty()) << c.name;
      ASSERT_FALSE(c.group.empty()) << c.name;
      if (c.adress[0] == blomet::NOPARENT) {
        EXPECT_EQ(c.adress.size(), 1u) << c.name;
        EXPECT_EQ(c.group, (std::vector<int16_t>{int16_t(top)})) << c.name;
        ++top;
      } else {
        for (int16_t p : c.adress) EXPECT_TRUE(p >= 0 && p < n) << c.name;
      }
    }
    EXPECT_GT(top, 3);
  }
}

}  // namespace
