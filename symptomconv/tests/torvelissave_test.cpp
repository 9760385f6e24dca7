// TORVELIS's save when cini.dir cannot be written whole: its messages, and the old file kept.
#include <filesystem>
#include <string>

#include "console/tests/programtest.h"

namespace {

class TorvelisSave : public ProgramTest {
 protected:
  TorvelisSave() : ProgramTest("torvelis") {}
};

TEST_F(TorvelisSave, ASaveThatCannotBeWrittenLeavesTheOldCiniDir) {
  const std::string old =
      record("c:\\a\\") + record("c:\\b\\") + record("c:\\c\\") + record("c:\\h\\");
  put("cini.dir", old);
  mkdir("cini.tmp");  // where the new file would be written first
  Run r = run("torvelis", {}, "ESC SPACE SPACE");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(
      shows(r, "cini.dir:このファイルが指定ディレクトリに無いかもしくはオープンできません."));
  EXPECT_TRUE(shows(r, "初期設定をcini.dirにセーブできませんでした."));
  EXPECT_EQ(read("cini.dir"), old);
  EXPECT_TRUE(std::filesystem::is_directory(path("cini.tmp")));
}

TEST_F(TorvelisSave, AWholeSaveLeavesNoTemporaryFile) {
  put("cini.dir", record("c:\\a\\") + record("c:\\b\\") + record("c:\\c\\") + record("c:\\h\\"));
  Run r = run("torvelis", {}, "ESC");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read("cini.dir"),
            record("c:\\a\\") + record("c:\\b\\") + record("c:\\c\\") + record("c:\\h\\"));
  EXPECT_FALSE(exists("cini.tmp"));
}

}  // namespace
