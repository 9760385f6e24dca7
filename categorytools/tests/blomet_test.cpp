// The BLOMET program run headless: the category file it leaves, the keep flag, the choice of
// kind by path, and every stop leaving the old category file as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/sjis.h"
#include "console/tests/programtest.h"

namespace fs = std::filesystem;

namespace {

// Fixture whose tests place category texts in a scratch directory, run the program there and judge
// it by exit status, screen and the files left behind. The key passed to each run answers the wait
// of a fatal message, so a stop ends with status 1 instead of hanging.
class BlometRun : public ProgramTest {
 protected:
  BlometRun() : ProgramTest("blomet") {}
  // One key for a fatal message's wait; a normal end reads none.
  Run blomet(const std::vector<std::string>& args) { return run("blomet", args, "RET"); }
};

TEST_F(BlometRun, WorkedExampleWritesItsFileAndKeepsTheText) {
  put("scateg.txt", "/HEAD/ACHE$/\r\n");
  auto r = blomet({"scateg.txt", "1"});
  EXPECT_EQ(r.status, 0);
  // The explicit length 32 is needed because the expected bytes begin with a zero; built from a
  // plain C string, the value would be empty.
  EXPECT_EQ(read("aisign.bin"),
            std::string("\x00\x02\xFF\xFF\xFF\xF7\x00\x00\xFF\xF7\x00\x00\xFF\xF7\x00\x00\xFF\xF7"
                        "HEAD\0ACHE\0\x00\x00\x00\x01",
                        32));
  EXPECT_TRUE(exists("scateg.txt"));
  EXPECT_FALSE(exists("aisign.tmp"));
  EXPECT_FALSE(exists("ailoca.bin"));

  put("lcateg.txt", "/HEAD/ACHE$/\r\n");
  r = blomet({"lcateg.txt", "1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read("ailoca.bin").size(), 31u);
  // Byte 23 is where the second name starts: the first begins at byte 18 and takes five bytes with
  // its end byte. The location name keeps its "$", while the sign name above lost it.
  EXPECT_EQ(read("ailoca.bin").substr(23, 6), std::string("ACHE$\0", 6));
}

TEST_F(BlometRun, NewFileReplacesTheOld) {
  // The old content is 17 bytes and the new file two, so leftovers of an overwrite in place would
  // show in the comparison.
  put("aisign.bin", "OLD CATEGORY FILE");
  put("scateg.txt", "");
  EXPECT_EQ(blomet({"scateg.txt", "1"}).status, 0);
  EXPECT_EQ(read("aisign.bin"), std::string("\0\0", 2));
}

TEST_F(BlometRun, OnlyKeepFlagZeroDeletesTheText) {
  struct kc {
    std::vector<std::string> flag;
    bool kept;
  };
  // The flag must be exactly "0" to delete the text; a missing flag, "x" and even "00" keep it.
  // The empty list stands for a command line without the second argument.
  const std::vector<kc> cases = {
      {{"0"}, false}, {{"1"}, true}, {{}, true}, {{"x"}, true}, {{"00"}, true}};
  for (auto& c : cases) {
    put("lcateg.txt", "/A/B/\r\n");
    std::vector<std::string> args = {"lcateg.txt"};
    args.insert(args.end(), c.flag.begin(), c.flag.end());
    auto r = blomet(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(exists("lcateg.txt"), c.kept) << (c.flag.empty() ? "(none)" : c.flag[0]);
    // The category file is built whatever the flag says, so deletion depends on the flag and not
    // on whether a build took place.
    EXPECT_EQ(read("ailoca.bin").size(), 24u);
  }
}

TEST_F(BlometRun, PathOfNeitherKindBuildsNothingButStillDeletes) {
  put("names.txt", "/A/\r\n");
  EXPECT_EQ(blomet({"names.txt", "1"}).status, 0);
  EXPECT_TRUE(exists("names.txt"));
  // With neither kind in the path there is no build, yet the run counts as successful, so flag "0"
  // still removes the file.
  EXPECT_EQ(blomet({"names.txt", "0"}).status, 0);
  EXPECT_FALSE(exists("names.txt"));
  EXPECT_FALSE(exists("aisign.bin"));
  EXPECT_FALSE(exists("ailoca.bin"));
}

TEST_F(BlometRun, FileNameChoosesTheKindBeforeTheDirectory) {
  mkdir("scateg");
  put("scateg/lcateg.txt", "/A/\r\n");
  EXPECT_EQ(blomet({"scateg/lcateg.txt", "1"}).status, 0);
  EXPECT_TRUE(exists("ailoca.bin"));
  EXPECT_FALSE(exists("aisign.bin"));

  // The first half left this file behind; without its removal the check after the second run would
  // pass even if nothing were built.
  fs::remove(path("ailoca.bin"));
  mkdir("lcateg");
  put("lcateg/work.txt", "/A/\r\n");
  EXPECT_EQ(blomet({"lcateg\\work.txt", "1"}).status, 0);  // the directory decides here
  EXPECT_TRUE(exists("ailoca.bin"));
  EXPECT_FALSE(exists("aisign.bin"));
}

TEST_F(BlometRun, NoArgumentShowsTheUsageAndOpensNothing) {
  auto r = blomet({});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(shows(r, "書式: BLOMET.EXE"));
  EXPECT_TRUE(shows(r, "何かのキーを押して下さい."));
  EXPECT_TRUE(fs::is_empty(work));
}

TEST_F(BlometRun, MissingTextCannotOpen) {
  put("aisign.bin", "OLD");
  // Flag "0" asks for deletion, but the open fails first, so the run stops before it touches the
  // old category file.
  auto r = blomet({"scateg.txt", "0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(shows(r, "scateg.txt : file cannot open"));
  EXPECT_EQ(read("aisign.bin"), "OLD");
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Gives one new top-level name per line, so the number of lines equals the number of categories.
std::string manynames(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "/N" + std::to_string(i) + "/\r\n";
  return text;
}

// Every line opens a new top-level group and hangs the same leaf X below it, so X gains one group
// and one parent per line.
std::string leafgroups(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "/T" + std::to_string(i) + "=X/\r\n";
  return text;
}

struct stopcase {
  const char* label;
  const char* textname;
  std::string text;
  const char* message;  // UTF-8, as the screen shows it
};

TEST_F(BlometRun, EveryStopLeavesTheOldFileAsItWas) {
  // Each case goes just past a limit or far beyond it. 3999 sign names and 2999 location names
  // still fit, as do 59 stored bytes of a name and 49 list entries. The "$" of a location name
  // counts as a stored byte, so 59 letters and "$" make 60. Fifty equal lines give B fifty parent
  // entries, because a repeated parent is appended again.
  const std::vector<stopcase> cases = {
      {"4000th sign name", "scateg.txt", manynames(4000), "SCATE over flow"},
      {"3000th location name", "lcateg.txt", manynames(3000), "LCATE over flow"},
      {"path name at depth 10", "scateg.txt", "/1/2/3/4/5/6/7/8/9/10/\r\n", "SCATDEEP over flow"},
      {"eleven slashes then =", "scateg.txt", "///////////=X/\r\n", "SCATDEEP over flow"},
      {"leaf name at depth 11", "lcateg.txt", "//////////=X/\r\n", "LCATDEEP over flow"},
      {"60-byte sign name", "scateg.txt", "/" + std::string(60, 'N') + "/\r\n",
       "scateg[n].name:NAMELEN over flow"},
      {"60-byte location name with $", "lcateg.txt", "/" + std::string(59, 'N') + "$/\r\n",
       "lcateg[n].name:NAMELEN over flow"},
      {"a name of 100000 bytes", "scateg.txt", "/" + std::string(100000, 'N') + "/\r\n",
       "scateg[n].name:NAMELEN over flow"},
      {"50 parents", "scateg.txt", repeat("/A/B/\r\n", 50),
       "scateg[same].adress:LISTLEN over flow"},
      {"50 groups", "lcateg.txt", leafgroups(50), "lcateg[same].group:LISTLEN over flow"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears what the case before left, so a text or temporary file found afterwards belongs to
    // this case.
    cleardir();
    put("aisign.bin", "OLD SIGN");
    put("ailoca.bin", "OLD LOCATION");
    put(c.textname, c.text);
    // Flag "0" would delete the text after a good build, which gives the check that the text
    // survives its meaning.
    auto r = blomet({c.textname, "0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(shows(r, c.message));
    EXPECT_EQ(read("aisign.bin"), "OLD SIGN");
    EXPECT_EQ(read("ailoca.bin"), "OLD LOCATION");
    EXPECT_FALSE(exists("aisign.tmp"));
    EXPECT_FALSE(exists("ailoca.tmp"));
    EXPECT_TRUE(exists(c.textname));  // a failed build never deletes its text
  }
}

TEST_F(BlometRun, FullDiskIsAWriteErrorAndKeepsTheOldFile) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  put("aisign.bin", "OLD SIGN");
  put("scateg.txt", "/A/B/\r\n");
  // The program writes to aisign.tmp first; as a link to /dev/full that file opens normally, but
  // the data cannot be stored.
  fs::create_symlink("/dev/full", path("aisign.tmp"));
  auto r = blomet({"scateg.txt", "0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(shows(r, "aisign.binの書き込みエラーが発生しました."));
  // symlink_status does not follow links, so a link moved onto aisign.bin would be noticed. The
  // check must stop the test before the read, since /dev/full supplies zeros without end.
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path("aisign.bin"))));
  EXPECT_EQ(read("aisign.bin"), "OLD SIGN");
  EXPECT_FALSE(exists("aisign.tmp"));
  EXPECT_TRUE(exists("scateg.txt"));
}

// A normal end clears the screen; a write failure leaves the progress lines up to the save.
TEST_F(BlometRun, ProgressLinesOfEachKind) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct kc {
    const char* text;
    const char* temp;
    const char* save;  // UTF-8
  };
  const kc cases[] = {
      {"scateg.txt", "aisign.tmp", " ファイル保存start---しばらくお待ちください"},
      {"lcateg.txt", "ailoca.tmp", " ファイルセーブstart---しばらくお待ちください"}};
  for (const kc& c : cases) {
    SCOPED_TRACE(c.text);
    put(c.text, "/A/B/\r\n");
    fs::remove(path(c.temp));
    fs::create_symlink("/dev/full", path(c.temp));
    auto r = blomet({c.text, "1"});
    ASSERT_EQ(r.status, 1);
    ASSERT_FALSE(r.frames.empty());
    std::vector<std::string> rows;
    for (int y = 1; y <= 25; ++y) {
      std::string row = r.frames[0].row(y);  // the fatal message waiting for its key
      // For a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole row is
      // erased.
      rows.push_back(row.erase(row.find_last_not_of(' ') + 1));
    }
    // The program's path may wrap; the text path ends its line.
    size_t k = 0;
    while (k < rows.size() && rows[k].find(std::string(" ") + c.text) == std::string::npos) ++k;
    // The two progress lines below the path are read next, so both rows must exist; this also
    // stops the test if the path was not found.
    ASSERT_LT(k + 2, rows.size());
    EXPECT_EQ(rows[k].substr(rows[k].size() - std::string(c.text).size() - 1),
              std::string(" ") + c.text);
    EXPECT_EQ(rows[k + 1], " ファイル整理start---しばらくお待ちください--->end");
    EXPECT_EQ(rows[k + 2], c.save);
    fs::remove(path(c.temp));
  }
}

TEST_F(BlometRun, UncreatableFileCannotOpenAndKeepsTheOldFile) {
  put("ailoca.bin", "OLD LOCATION");
  put("lcateg.txt", "/A/B/\r\n");
  // A directory of that name makes creating the temporary file fail. The message still names
  // ailoca.bin, the file the user knows.
  mkdir("ailoca.tmp");
  auto r = blomet({"lcateg.txt", "0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(shows(r, "ailoca.bin : file cannot open"));
  EXPECT_EQ(read("ailoca.bin"), "OLD LOCATION");
}

}  // namespace
