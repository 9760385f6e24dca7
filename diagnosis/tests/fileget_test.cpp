// The listing of the symptom-file tree, display names, the table limits, and the selection slots.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "diagnosis/nolu.h"
#include "diagnosis/tests/nolutest.h"
#include "platform/dosfs.h"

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

// The listing as the literal procedure makes it: every directory searched for its
// subdirectories, then searched again for its entries, each type read again by its DOS path.
struct Listing {
  std::vector<std::string> dirs, entries;
  std::vector<int> first;
  bool operator==(const Listing&) const = default;
};

Listing literallisting(const std::string& root) {
  auto search = [](const std::string& dir) {
    std::string all = dir + "*.*";
    size_t cut = 0;
    for (size_t i = 0; i < all.size(); i += sjisunit(all.c_str() + i))
      if (all[i] == '\\' || all[i] == '/' || (all[i] == ':' && i == 1)) cut = i + 1;
    return plat::dosfindall(all.substr(0, cut), all.substr(cut));
  };
  Listing l;
  l.dirs.push_back(root);
  for (size_t i = 0; i < l.dirs.size(); ++i) {
    if (i > 0) l.dirs[i] += '\\';
    for (const auto& e : search(l.dirs[i]))
      if (e.name != "." && e.name != ".." && plat::dosisdir(l.dirs[i] + e.name))
        l.dirs.push_back(l.dirs[i] + e.name);
  }
  for (size_t j = 0; j < l.dirs.size(); ++j) {
    l.first.push_back(int(l.entries.size()));
    for (const auto& e : search(l.dirs[j])) {
      if (!issymptomname(e.name) &&
          (e.name == "." || (e.name == ".." && j == 0) || !plat::dosisdir(l.dirs[j] + e.name)))
        continue;
      l.entries.push_back(l.dirs[j] + e.name);
    }
  }
  l.first.push_back(int(l.entries.size()));
  return l;
}

class ListingWalk : public ListingTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // A tree with what a walk can trip on: links to a directory, to a file and to nothing, names
  // in other letter cases, hidden names, a directory named like a symptom file, names without a
  // Shift-JIS form, and Shift-JIS names whose trail byte is 5C.
  void maketree() {
    namespace fs = std::filesystem;
    put("W/T/b.qd", "#a(X)\r\n");
    put("W/T/A.QD", "#a(X)\r\n");
    put("W/T/表.QD", "#a(X)\r\n");
    put("W/T/.hid.QD", "");
    put("W/T/notes.txt", "");
    put("W/T/\xF0\x9F\x98\x80.QD", "");
    put("W/T/Sub/x.QD", "#a(X)\r\n");
    put("W/T/Sub/Deep/y.QD", "#a(X)\r\n");
    put("W/T/Dir.QD/z.QD", "#a(X)\r\n");
    put("W/T/表示/w.QD", "#a(X)\r\n");
    put("W/T/表示/表/v.QD", "#a(X)\r\n");
    mkdir("W/T/.git");
    mkdir("W/T/empty");
    put("W/Tx/other.QD", "");
    // for the root "T" without its "\\", which searches W for "T*.*" and takes "T" + name
    put("W/T1.QD", "");
    put("W/TTx/q.QD", "");
    fs::create_directory_symlink("Sub/Deep", fs::path(dir) / "W/T/toDeep");
    fs::create_symlink("b.qd", fs::path(dir) / "W/T/link.QD");
    fs::create_symlink("nothing", fs::path(dir) / "W/T/dangling.QD");
    fs::create_symlink("nothing", fs::path(dir) / "W/T/danglingdir");
    ASSERT_EQ(chdir((dir + "/W").c_str()), 0);
  }
  Listing listed() {
    Listing l;
    for (int j = 0; j < dirnum; ++j) l.dirs.push_back(dirname[j]);
    for (int k = 0; k < filnum; ++k) l.entries.push_back(filname[k]);
    for (int j = 0; j <= dirnum; ++j) l.first.push_back(dirfno[j]);
    return l;
  }
};

TEST_P(ListingWalk, TheSameListingAsTheLiteralProcedure) {
  maketree();
  start();
  const std::string root = tosjis(GetParam());
  Listing want = literallisting(root);
  resettables();
  ASSERT_EQ(ends([&] { list(GetParam()); }), -1);
  EXPECT_EQ(listed(), want);
  EXPECT_GE(want.entries.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Roots, ListingWalk,
                         ::testing::Values("T\\", "t\\", "T", "", "..\\W\\T\\", "T\\SUB\\",
                                           "T\\表示\\"),
                         [](const auto& param) { return std::to_string(param.index); });

// The walk reads each directory once and takes the entries' types from it: its file-system
// calls stay within two an entry of the tree, however deep its root lies.
TEST_F(ListingTest, AtMostTwoFileSystemCallsAnEntry) {
  for (const char* root : {"T", "A/B/C/T"}) {
    resettables();
    std::string base = std::string(root) + "/";
    int files = 0;
    for (int d = 1; d <= 98; ++d) {
      std::string sub = base + "D" + std::to_string(d);
      for (int k = 0; k < (d <= 10 ? 4 : 3); ++k, ++files)
        put(sub + "/S" + std::to_string(files) + ".QD", "#a(X)\r\n");
    }
    start();
    std::string dos = root;
    for (char& c : dos)
      if (c == '/') c = '\\';
    uint64_t before = plat::dosfscalls();
    EXPECT_EQ(list(dos + "\\"), FIL) << root;
    EXPECT_EQ(dirnum, DIR - 1) << root;
    uint64_t calls = plat::dosfscalls() - before;
    EXPECT_LE(calls, uint64_t(2 * FIL)) << root;
    EXPECT_GE(calls, uint64_t(DIR - 1)) << root;  // each directory opened: the counter counts
  }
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
