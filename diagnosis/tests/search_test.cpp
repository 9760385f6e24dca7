// What the two searches read: the disease lists of a symptom file with their item numbers, the
// match of a list against a searched name, the symptom search's own walk of the tree and its
// scan, at and beyond the sizes of the tables.
#include "diagnosis/search.h"

#include <filesystem>
#include <string>
#include <vector>

#include "diagnosis/diagtables.h"
#include "diagnosis/tests/nolutest.h"

namespace nolu {

namespace {

namespace fs = std::filesystem;

struct List {
  int item;          // items read when the list closed
  const char* list;  // UTF-8
  const char* text;  // UTF-8
};

struct ReaderCase {
  const char* what;
  // A std::string and not a pointer, because a case may hold a zero byte: "#a(X)", the zero and
  // "#b(Y)" are 11 bytes, and the length has to be given.
  std::string bytes;  // UTF-8, "\0" allowed
  bool stopatzero;
  std::vector<List> lists;
};

class ListReaderTest : public NoluTest, public ::testing::WithParamInterface<ReaderCase> {};

// Reads the file list by list until nextlist() returns false, then compares item number, list and
// item text with the case.
TEST_P(ListReaderTest, ListsAndItems) {
  const ReaderCase& c = GetParam();
  put("A.QD", tosjis(c.bytes));
  start();
  ListReader reader(true, c.stopatzero);
  ASSERT_TRUE(reader.open("A.QD"));
  std::vector<List> got;
  // Holds two strings for each list, the list at 2 * i and the text at 2 * i + 1. The pointers in
  // got stay null, since growth of this vector could leave them dangling.
  std::vector<std::string> keep;
  while (reader.nextlist()) {
    keep.push_back(toutf8(reader.list));
    keep.push_back(toutf8(reader.text));
    got.push_back({reader.item, nullptr, nullptr});
  }
  reader.close();
  // The loop below indexes both vectors by the same i, so a wrong count has to stop the test here.
  ASSERT_EQ(got.size(), c.lists.size()) << c.what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].item, c.lists[i].item) << c.what << " #" << i;
    EXPECT_EQ(keep[2 * i], c.lists[i].list) << c.what << " #" << i;
    EXPECT_EQ(keep[2 * i + 1], c.lists[i].text) << c.what << " #" << i;
  }
}

// An opening bracket counts only inside an item, and an item yields one list at most. A list still
// open at the next hash is dropped but its item is counted: "#a(肺炎" followed by "#b(胃炎)" gives one
// list, with item number 2.
INSTANTIATE_TEST_SUITE_P(
    Search, ListReaderTest,
    ::testing::Values(
        ReaderCase{"items counted from the first hash",
                   "前文\r\n#発熱(感冒,肺炎)\r\n注\r\n#咳(肺炎)\r\n",
                   false,
                   {{1, "感冒,肺炎", "発熱"}, {2, "肺炎", "咳"}}},
        ReaderCase{"a bracket pair in the preamble is no list",
                   "前文(肺炎)\r\n#咳(気管支炎)\r\n",
                   false,
                   {{1, "気管支炎", "咳"}}},
        ReaderCase{"a closing bracket that closed nothing is ignored",
                   ")\r\n#咳)(肺炎)\r\n)(胃炎)\r\n#痰(X)",
                   false,
                   {{1, "肺炎", "咳"}, {2, "X", "痰"}}},
        ReaderCase{"a hash starts an item where a list was left open",
                   "#a(肺炎\r\n#b(胃炎)\r\n",
                   false,
                   {{2, "胃炎", "b"}}},
        ReaderCase{"a second opening bracket belongs to the list",
                   "#a(肺(炎)\r\n",
                   false,
                   {{1, "肺(炎", "a"}}},
        ReaderCase{"no list after the list of an item", "#a(X)(Y)\r\n", false, {{1, "X", "a"}}},
        ReaderCase{"an item text spans lines and keeps form feeds",
                   "#a\r\n\fb(X)",
                   false,
                   {{1, "X", "a\r\n\fb"}}},
        ReaderCase{"every byte is read",
                   std::string("#a(X)\0#b(Y)", 11),
                   false,
                   {{1, "X", "a"}, {2, "Y", "b"}}},
        ReaderCase{
            "the text ends at a zero byte", std::string("#a(X)\0#b(Y)", 11), true, {{1, "X", "a"}}},
        ReaderCase{"an empty list", "#a()", false, {{1, "", "a"}}}),
    [](const ::testing::TestParamInfo<ReaderCase>& c) {
      // The description also becomes the test's name, so it must stay unique within the suite; the
      // same holds for the token cases.
      return headlesstest::testname(c.param.what);
    });

class SearchTest : public NoluTest {
 protected:
  void TearDown() override {
    // The exception pairs are global state and would change the matches of later tests.
    setexceptions({});
    NoluTest::TearDown();
  }
};

TEST_F(SearchTest, LongListsAndTextsAreReadWhole) {
  std::string text(1000, 'T'), list;
  // 200 names of 30 bytes with 199 commas make a list of 6199 bytes, behind an item text of 1000.
  for (int k = 0; k < 200; ++k) list += (k ? "," : "") + std::string(30, 'N');
  put("A.QD", "#" + text + "(" + list + ")");
  start();
  ListReader reader(true, false);
  ASSERT_TRUE(reader.open("A.QD"));
  ASSERT_TRUE(reader.nextlist());
  EXPECT_EQ(reader.text, text);
  EXPECT_EQ(reader.list, list);
  EXPECT_FALSE(reader.nextlist());
}

TEST_F(SearchTest, OnlyRegularFilesOpen) {
  // A directory with the extension of a symptom file: the name alone does not make it open.
  mkdir("D.QD");
  start();
  ListReader reader(false, false);
  EXPECT_FALSE(reader.open("D.QD"));
  EXPECT_FALSE(reader.open("NONE.QD"));
  EXPECT_FALSE(reader.open("T\\.."));
}

struct TokenCase {
  const char* what;
  const char* list;
  const char* name;
  // Pairs of a specific name and the general name that must not find it, in this order.
  std::vector<std::pair<const char*, const char*>> exceptions;
  const char* token;  // null: no match
};

class TokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenTest, FirstMatchingToken) {
  const TokenCase& c = GetParam();
  setexceptions(c.exceptions);
  std::string token = "unset";
  // The key is made from the searched name without its final 症, which is why searching for 肺炎症
  // also finds 肺炎.
  bool found = findtoken(tosjis(c.list), diseasekey(tosjis(c.name)), token);
  // Cleared before the checks, because a failing ASSERT leaves the function at once.
  setexceptions({});
  if (!c.token) {
    EXPECT_FALSE(found) << c.what;
  } else {
    ASSERT_TRUE(found) << c.what;
    EXPECT_EQ(toutf8(token), c.token) << c.what;
  }
}

// A token matches when it ends in the key, with one final 症 of its own ignored: 肺炎症症 becomes 肺炎症,
// which does not end in 肺炎. An excepted token is passed over and the search goes on to the next
// one. The long token has 74 bytes and its match lies at the end, so cutting it at sixty would
// lose it.
INSTANTIATE_TEST_SUITE_P(
    Search, TokenTest,
    ::testing::Values(
        TokenCase{"equal names", "感冒,肺炎", "肺炎", {}, "肺炎"},
        TokenCase{"a token with a final sho", "肺炎症", "肺炎", {}, "肺炎症"},
        TokenCase{"a searched name with a final sho", "肺炎", "肺炎症", {}, "肺炎"},
        TokenCase{"a suffix match", "胃炎,細菌性肺炎症", "肺炎", {}, "細菌性肺炎症"},
        TokenCase{"the exception pair hides its specific name",
                  "細菌性肺炎",
                  "肺炎",
                  {{"細菌性肺炎", "肺炎"}},
                  nullptr},
        TokenCase{"the exception pair hides only its own specific name",
                  "細菌性肺炎,ウイルス性肺炎",
                  "肺炎",
                  {{"細菌性肺炎", "肺炎"}},
                  "ウイルス性肺炎"},
        TokenCase{"the exception pair is read one way only",
                  "細菌性肺炎",
                  "肺炎",
                  {{"肺炎", "細菌性肺炎"}},
                  "細菌性肺炎"},
        TokenCase{"the first of two matching tokens",
                  "ウイルス性肺炎,肺炎",
                  "肺炎",
                  {},
                  "ウイルス性肺炎"},
        TokenCase{"runs of commas", ",,,胃炎,,肺炎,,", "肺炎", {}, "肺炎"},
        TokenCase{"a shorter token", "炎", "肺炎", {}, nullptr},
        TokenCase{"a name inside a token is no suffix", "肺炎球菌感染", "肺炎", {}, nullptr},
        TokenCase{"only one final sho is dropped", "肺炎症症", "肺炎", {}, nullptr},
        TokenCase{"an empty list", "", "肺炎", {}, nullptr},
        TokenCase{"commas alone", ",,,", "肺炎", {}, nullptr},
        TokenCase{"a token of more than sixty bytes is compared whole",
                  "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも肺炎",
                  "たちつてとなにぬねのはひふへほまみむめも肺炎",
                  {},
                  "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも肺炎"},
        TokenCase{"a name of more than sixty bytes is compared whole",
                  "なにぬねのはひふへほまみむめも肺炎",
                  "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも肺炎",
                  {},
                  nullptr}),
    [](const ::testing::TestParamInfo<TokenCase>& c) {
      return headlesstest::testname(c.param.what);
    });

std::vector<std::string> utf8list(const std::vector<std::string>& sjis) {
  std::vector<std::string> out;
  for (auto& s : sjis) out.push_back(toutf8(s));
  return out;
}

TEST_F(SearchTest, WalkBreadthFirstAndOnlyQDFiles) {
  put("T/A.QD", "#a(X)\r\n");
  put("T/b.qd", "#a(X)\r\n");
  put("T/NOTES.TXT", "x");
  put("T/E.QD.BAK", "#a(X)\r\n");  // listed on the selection screen, not by the search
  put("T/D.QD/C.QD", "#a(X)\r\n");
  put("T/SUB/X.QD", "#a(X)\r\n");
  put("T/SUB/DEEP/Y.QD", "#a(X)\r\n");
  put("T/SUB/DEEP/Z/W.QD", "#a(X)\r\n");
  put("T/発熱/熱.QD", "#a(X)\r\n");
  start();
  // The root carries its closing backslash, and the paths in filname2 begin with it.
  rootdir2 = "T\\";
  // All files of one depth come before those of the next, so DEEP\Y.QD follows the file in 発熱. The
  // extension matches in either case, and D.QD, being a directory, is walked and not listed.
  ASSERT_EQ(fileget2(), 7);
  EXPECT_EQ(
      utf8list(filname2),
      (std::vector<std::string>{"T\\A.QD", "T\\b.qd", "T\\D.QD\\C.QD", "T\\SUB\\X.QD",
                                "T\\発熱\\熱.QD", "T\\SUB\\DEEP\\Y.QD", "T\\SUB\\DEEP\\Z\\W.QD"}));
}

TEST_F(SearchTest, AWalkBeyondTheTablesOfTheListing) {
  // 120 directories and 600 files: more than the listing's 100 and 500.
  for (int d = 0; d < 120; ++d)
    for (int f = 0; f < 5; ++f)
      put("T/D" + std::to_string(1000 + d) + "/F" + std::to_string(f) + ".QD", "#a(X)\r\n");
  start();
  rootdir2 = "T\\";
  ASSERT_EQ(fileget2(), 600);
  // Every directory number has four digits, so order by name is also order by number: file 599 is
  // the fifth of the 120th directory, D1119.
  EXPECT_EQ(filname2[0], "T\\D1000\\F0.QD");
  EXPECT_EQ(filname2[599], "T\\D1119\\F4.QD");
  // The walk leaves no directory names behind once it is done.
  EXPECT_TRUE(dirname2.empty());
}

TEST_F(SearchTest, ALinkBackToAnAncestorIsNotWalked) {
  put("T/A.QD", "#a(X)\r\n");
  put("T/SUB/B.QD", "#a(X)\r\n");
  // UP leads from SUB back to T. Following it would list A.QD and B.QD again, without end.
  fs::create_directory_symlink("..", fs::path(dir) / "T" / "SUB" / "UP");
  start();
  rootdir2 = "T\\";
  EXPECT_EQ(fileget2(), 2);
}

TEST_F(SearchTest, ATreeWithoutSymptomFilesIsFatal) {
  put("T/A.TXT", "#a(X)\r\n");
  // Neither a file with another extension nor a directory named like a symptom file counts, so the
  // walk finds nothing.
  mkdir("T/S.QD");
  start("RET");
  rootdir2 = "T\\";
  EXPECT_EQ(ends([] { fileget2(); }), 1);
  EXPECT_TRUE(onscreen("fileget2:no file"));
}

TEST_F(SearchTest, ScanGivesOneLineAMatchingItem) {
  // Item 咳 holds two matching names but gives one line, with the first of them. 胸痛 gives none,
  // because its only name is excepted, and the bracket pair before the first hash is no item.
  put("T/A.QD", tosjis("前文(肺炎)\r\n#発熱(感冒,肺炎)\r\n#咳(肺炎,ウイルス性肺炎)\r\n#痰(胃炎)\r\n"
                       "#胸痛(細菌性肺炎)\r\n"));
  put("T/B.QD", tosjis("#a(胃炎)\r\n)#b(肺炎症)\r\n"));
  setexceptions({{"細菌性肺炎", "肺炎"}});
  start();
  rootdir2 = "T\\";
  int count = fileget2();
  // The name is given with its final 症, and the exception pair written for 肺炎 still applies to it.
  ASSERT_EQ(dissgfileopen(count, tosjis("肺炎症")), 3);
  EXPECT_EQ(utf8list(dissign),
            (std::vector<std::string>{"T\\A.QD/発熱/肺炎", "T\\A.QD/咳/肺炎", "T\\B.QD/b/肺炎症"}));
  // The file number is an index into filname2, and the item number counts from 0 within its file,
  // whereas ListReader counts from 1. The line for B.QD is therefore file 1, item 1.
  EXPECT_EQ(dissgfno, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(dissgitem, (std::vector<int>{0, 1, 1}));
}

TEST_F(SearchTest, ScanBeyondItsTables) {
  // 160 matches with display lines of more than 400 bytes, a token and an item text of more.
  std::string token = tosjis("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ肝炎");
  std::string text(450, 'x');
  std::string file;
  // The 400 bytes in front put the matching token far into its list, so a scan that read only the
  // start of a list would miss it.
  for (int k = 0; k < 160; ++k)
    file += "#" + text + "(" + std::string(400, 'n') + "," + token + ")\r\n";
  put("T/A.QD", file);
  start();
  rootdir2 = "T\\";
  ASSERT_EQ(dissgfileopen(fileget2(), tosjis("肝炎")), 160);
  // The line has 7 + 450 + 1 + 64 = 522 bytes and must be kept whole.
  EXPECT_EQ(dissign[159], "T\\A.QD/" + text + "/" + token);
  EXPECT_EQ(dissgitem[159], 159);
}

}  // namespace

}  // namespace nolu
