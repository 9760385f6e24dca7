// The listing of the symptom-file tree, display names, the table limits, and the selection slots.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "diagnosis/nolu.h"
#include "diagnosis/tests/nolutest.h"

namespace nolu {

namespace {

class ListingTest : public NoluTest {
 protected:
  int16_t list(const std::string& root) {
    curdir = tosjis(root);
    return fileget();
  }
  std::vector<std::string> names(int d) {
    std::vector<std::string> out;
    for (int k = dirfno[d]; k < dirfno[d + 1]; ++k) out.push_back(toutf8(displayname(k)));
    return out;
  }
};

TEST_F(ListingTest, OrderAndDisplayNames) {
  put("T/ABC.QD", "#a(X)\r\n");
  put("T/a.qd", "#a(X)\r\n");
  put("T/NOTES.TXT", "x");
  put("T/発熱.QD", "#a(X)\r\n");
  mkdir("T/SUB/DEEP");
  put("T/SUB/X.QD", "#a(X)\r\n");
  mkdir("T/SUB.X");
  mkdir("T/DIR.QD");
  mkdir("T/ABCDEFGHIJKLMNOPQR");
  start();
  int16_t n = list("T\\");
  // T, ABCDEFGHIJKLMNOPQR, DIR.QD (scanned, but shown as a symptom file), SUB, SUB.X, SUB\DEEP
  ASSERT_EQ(dirnum, 6);
  EXPECT_EQ(toutf8(dirname[0]), "T\\");
  EXPECT_EQ(toutf8(dirname[5]), "T\\SUB\\DEEP\\");
  // Byte order of the Shift-JIS names, files and directories mixed; no ".." in the root; a
  // name longer than a cell is cut to 15 bytes.
  EXPECT_EQ(names(0), (std::vector<std::string>{"ABC", "ABCDEFGHIJKLMNO", "DIR", "SUB\\", "SUB",
                                                "a", "発熱"}));
  EXPECT_EQ(filflag[dirfno[0] + 2], FILEFREE);  // a directory named like a symptom file
  EXPECT_EQ(filflag[dirfno[0] + 3], DIRFREE);
  EXPECT_EQ(names(3), (std::vector<std::string>{"..", "DEEP\\", "X"}));
  EXPECT_EQ(filflag[dirfno[3]], DIRFREE);
  EXPECT_EQ(toutf8(filname[dirfno[3]]), "T\\SUB\\..");
  EXPECT_EQ(n, dirfno[dirnum]);
  EXPECT_EQ(names(5), (std::vector<std::string>{".."}));
}

TEST_F(ListingTest, DotsInTheRootPathAreNoBackEntries) {
  put("T/A.QD", "#a(X)\r\n");
  mkdir("T/S");
  mkdir("W");
  ASSERT_EQ(chdir((dir + "/W").c_str()), 0);
  start();
  list("..\\T\\");
  EXPECT_EQ(names(0), (std::vector<std::string>{"A", "S\\"}));
  EXPECT_FALSE(isbackentry(filname[0]));
  EXPECT_TRUE(isbackentry(filname[dirfno[1]]));
  EXPECT_FALSE(isbackentry("A\\a..b"));
  EXPECT_TRUE(isbackentry(tosjis("表\\..")));
  // 5C as the second byte of 表 is no separator.
  EXPECT_EQ(lastcomponent(tosjis("D\\表.QD")), 2u);
}

TEST_F(ListingTest, AnEmptyRootListsTheCurrentDirectory) {
  put("A.QD", "#a(X)\r\n");
  mkdir("S");
  put("S/B.QD", "#a(X)\r\n");
  start();
  list("");
  EXPECT_EQ(names(0), (std::vector<std::string>{"A", "S\\"}));
  EXPECT_EQ(toutf8(filname[dirfno[1] + 1]), "S\\B.QD");
}

TEST_F(ListingTest, NamesWithoutShiftJisFormAreLeftOut) {
  put("T/A.QD", "#a(X)\r\n");
  put("T/\xff\xfe.QD", "#a(X)\r\n");          // not UTF-8
  put("T/\xF0\x9F\x98\x80.QD", "#a(X)\r\n");  // no Shift-JIS form
  start();
  list("T\\");
  EXPECT_EQ(names(0), (std::vector<std::string>{"A"}));
}

TEST_F(ListingTest, NoEntryIsFatal) {
  mkdir("T");
  start("RET");
  EXPECT_EQ(ends([&] { list("T\\"); }), 1);
  EXPECT_TRUE(onscreen("no file"));
}

TEST_F(ListingTest, NinetyNineDirectoriesFitAndTheHundredthIsFatal) {
  for (int k = 1; k < 99; ++k) mkdir("T/D" + std::to_string(k));
  start("RET");
  list("T\\");
  EXPECT_EQ(dirnum, 99);
  resettables();
  mkdir("T/D99");
  EXPECT_EQ(ends([&] { list("T\\"); }), 1);
  EXPECT_TRUE(onscreen("dir:DIR over flow"));
}

TEST_F(ListingTest, FiveHundredEntriesFitAndTheNextIsFatal) {
  for (int k = 0; k < 500; ++k) put("T/F" + std::to_string(k) + ".QD", "");
  start("RET");
  EXPECT_EQ(list("T\\"), 500);
  resettables();
  put("T/S/Z.QD", "");  // one directory entry more
  EXPECT_EQ(ends([&] { list("T\\"); }), 1);
  EXPECT_TRUE(onscreen("fno:FIL over flow"));
}

TEST_F(ListingTest, ADirectoryLoopEndsAtTheTableLimit) {
  put("T/A.QD", "");
  mkdir("T/S");
  std::filesystem::create_directory_symlink("..", std::filesystem::path(dir) / "T/S/LOOP");
  start("RET");
  EXPECT_EQ(ends([&] { list("T\\"); }), 1);
  EXPECT_TRUE(onscreen("dir:DIR over flow"));
}

TEST_F(ListingTest, SlotsAndTheRestart) {
  start("RET");
  for (int f = 0; f < SELFIL; ++f) EXPECT_EQ(selectslot(100 + f), f);
  EXPECT_EQ(selectslot(120), 20);  // already selected: its slot, no limit test
  itemmark[3][0] = MARKYES;
  itemmark[3][199] = MARKNO;
  filflag[103] = FILECHOSEN;
  filflag[7] = DIROPENED;
  filflag[8] = DIRFREE;
  clearselection();
  EXPECT_EQ(maxselsign, 0);
  EXPECT_EQ(itemmark[3][0], 0);
  EXPECT_EQ(itemmark[3][199], 0);
  EXPECT_EQ(filflag[103], FILEFREE);
  EXPECT_EQ(filflag[7], DIRFREE);
  EXPECT_EQ(filflag[8], DIRFREE);
  EXPECT_EQ(rsignno[3], 103);  // kept; slots are given out again from 0
  EXPECT_EQ(selectslot(300), 0);
  for (int f = 1; f < SELFIL; ++f) selectslot(300 + f);
  EXPECT_EQ(ends([] { selectslot(499); }), 1);
  EXPECT_TRUE(onscreen("rsignno[maxselsign]:SELFIL over flow"));
}

}  // namespace

}  // namespace nolu
