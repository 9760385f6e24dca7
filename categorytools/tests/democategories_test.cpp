// The demo's category files: demo/category/scateg.txt and lcateg.txt are what TESKORIN makes of
// the sources ssource.txt and lsource.txt beside them, demo/aisign.bin and demo/ailoca.bin what
// BLOMET builds from the texts, and the texts are well formed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "categorytools/blomet.h"
#include "categorytools/tests/blomettest.h"
#include "console/tests/programtest.h"

using testsupport::readfile;

namespace {

const std::string kDemo = std::string(SUITE_SOURCE_DIR) + "/demo";

struct demofile {
  const char* text;
  const char* file;
  const blomet::catkind& kind;
};
const demofile kFiles[] = {{"scateg.txt", "aisign.bin", blomet::signkind},
                           {"lcateg.txt", "ailoca.bin", blomet::locakind}};

class DemoCategories : public ProgramTest {
 protected:
  DemoCategories() : ProgramTest("democat") {}
};

TEST_F(DemoCategories, FilesAreWhatBlometBuildsFromTheTexts) {
  for (const demofile& d : kFiles) {
    SCOPED_TRACE(d.file);
    std::string text = readfile(kDemo + "/category/" + d.text);
    ASSERT_FALSE(text.empty());
    put(d.text, text);
    EXPECT_EQ(run("blomet", {d.text, "1"}, "").status, 0);
    EXPECT_TRUE(read(d.file) == readfile(kDemo + "/" + d.file))
        << "demo/" << d.file << " is out of date: rebuild it with the target democategories";
  }
}

// The whole chain, as the target democategories runs it: TESKORIN keeps its files (f.10) and
// hands over to BLOMET, which builds the category file in the same directory.
TEST_F(DemoCategories, SourcesGiveTheTextsAndFilesThroughTeskorinAndBlomet) {
  struct chain {
    const char* source;
    const char* kind;
    const char* text;
    const char* file;
  };
  for (const chain& c : {chain{"ssource.txt", "S", "scateg.txt", "aisign.bin"},
                         chain{"lsource.txt", "L", "lcateg.txt", "ailoca.bin"}}) {
    SCOPED_TRACE(c.source);
    put(c.source, readfile(kDemo + "/category/" + c.source));
    Run r = run("teskorin", {c.source, c.kind, "."}, "F10");
    EXPECT_EQ(r.status, 0) << "the source has errors or BLOMET stopped";
    const char* stale = " is out of date: rebuild it with the target democategories";
    EXPECT_TRUE(read(c.text) == readfile(kDemo + "/category/" + c.text))
        << "demo/category/" << c.text << stale;
    EXPECT_TRUE(read(c.file) == readfile(kDemo + "/" + c.file)) << "demo/" << c.file << stale;
  }
}

TEST_F(DemoCategories, TextsAreWellFormedTrees) {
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
    std::vector<blomet::catrecord> table;
    int n = blomettest::buildtable(d.kind, text, table, d.text);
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
