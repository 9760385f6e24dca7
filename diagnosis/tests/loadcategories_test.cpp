// Reading the category files: the tables as loaded, the refusal of damaged files, the name
// index, and the first-use loading with its progress lines.
#include <filesystem>

#include "diagnosis/tests/vorotest.h"

namespace nolu {

namespace {

using LoadTest = VoroTest;

TEST_F(LoadTest, TablesAsTheFileHoldsThemSignNamesReversed) {
  load({{"頭"}, {"頭痛", {0}, {0}, 1}, {"片頭痛", {1, 0}, {0, 2}}}, {{"胸"}, {"胸壁", {0}, {3}}});
  ASSERT_EQ(scatnum, 3);
  EXPECT_EQ(scateg[2].name, tosjis("痛頭片"));
  EXPECT_EQ(scateg[2].adress, (std::vector<int16_t>{1, 0}));
  EXPECT_EQ(scateg[2].group, (std::vector<int16_t>{0, 2}));
  EXPECT_EQ(scateg[0].adress, (std::vector<int16_t>{NOPARENT}));
  EXPECT_EQ(scateg[1].shoflag, 1);
  EXPECT_EQ(scateg[2].shoflag, 0);
  ASSERT_EQ(lcatnum, 2);
  EXPECT_EQ(lcateg[1].name, tosjis("胸壁"));  // location names stay in reading order
  EXPECT_EQ(lcateg[1].group, (std::vector<int16_t>{3}));
  EXPECT_EQ(catloaded, 1);
}

TEST_F(LoadTest, ProgressLinesOfTheFirstUse) {
  load({{"頭"}}, {{"胸"}});
  // The 22-byte labels centred at column 30, each followed by its end mark; "--->終了\n" and
  // the next label's own line feed leave one empty row between them.
  EXPECT_EQ(rowutf8(2),
            std::string(29, ' ') + "病態ｶﾃｺﾞﾘｰﾌｧｲﾙ読み込み--->終了" + std::string(21, ' '));
  EXPECT_EQ(rowutf8(3), std::string(80, ' '));
  EXPECT_EQ(rowutf8(4),
            std::string(29, ' ') + "部位ｶﾃｺﾞﾘｰﾌｧｲﾙ読み込み--->終了" + std::string(21, ' '));
  EXPECT_EQ(cursory(), 4);
  EXPECT_EQ(cursorx(), 60);
  EXPECT_EQ(at(30, 2), 0x0F);  // colour 37
  EXPECT_EQ(at(59, 4), 0x0F);
}

TEST_F(LoadTest, LocationFileUnderTheSignNameReadsAsNoFlag) {
  headlesstest::writefile(dir + "/aisign.bin", catbytes({{"頭"}, {"頭痛", {0}}}, false));
  writeloca({});
  start("RET");
  loadcategories();
  ASSERT_EQ(scatnum, 2);
  EXPECT_EQ(scateg[0].shoflag, -1);
  EXPECT_EQ(scateg[1].shoflag, -1);
}

TEST_F(LoadTest, ParentListsAreCleaned) {
  load({{"頭", {}},
        {"痛", {NOPARENT, 0}},
        {"頭痛", {NOPARENT, NOPARENT}},
        {"片頭痛", {1, NOPARENT, 0}}},
       {});
  EXPECT_EQ(scateg[0].adress, (std::vector<int16_t>{NOPARENT}));
  EXPECT_EQ(scateg[1].adress, (std::vector<int16_t>{0}));
  EXPECT_EQ(scateg[2].adress, (std::vector<int16_t>{NOPARENT}));
  EXPECT_EQ(scateg[3].adress, (std::vector<int16_t>{1, 0}));
}

TEST_F(LoadTest, LimitsOfTheFormatAreAccepted) {
  std::vector<int16_t> longlist(LISTLEN, 0);
  std::string longname(NAMELEN, 'A');
  load({{longname, longlist, longlist}}, {{longname, {NOPARENT}, longlist}});
  EXPECT_EQ(scateg[0].name.size(), size_t(NAMELEN));
  EXPECT_EQ(scateg[0].adress.size(), size_t(LISTLEN));
  EXPECT_EQ(lcateg[0].group.size(), size_t(LISTLEN));
}

TEST_F(LoadTest, FullTablesAreAccepted) {
  std::vector<catdef> sign(SCATE), loca(LCATE);
  for (int i = 0; i < SCATE; ++i) sign[i].name = "S" + std::to_string(i);
  for (int i = 0; i < LCATE; ++i) loca[i].name = "L" + std::to_string(i);
  load(sign, loca);
  EXPECT_EQ(scatnum, SCATE);
  EXPECT_EQ(lcatnum, LCATE);
}

// Damaged files: each is refused with a message that names it, never read past its buffers.
struct Damage {
  const char* what;
  bool signfile;  // the damage is in aisign.bin (else ailoca.bin)
  std::string bytes;
};

std::string cut(const std::string& s, size_t n) {
  return s.substr(0, n);
}

std::vector<Damage> damages() {
  std::string good = catbytes({{"頭"}, {"頭痛", {0}, {0, 1}}}, true);
  // 2 (N) + 4 + 4 (adress) + 4 + 6 (group) + 3 + 5 (names) + 2 (work) + 2 (shoflag) = 32
  std::string loca = catbytes({{"胸"}, {"胸壁", {0}}}, false);
  std::vector<Damage> d = {
      {"empty file", true, ""},
      {"one byte", true, std::string(1, '\0')},
      {"end inside the adress lists", true, cut(good, 7)},
      {"end inside the group lists", true, cut(good, 14)},
      {"end inside the names", true, cut(good, 22)},
      {"end inside the work column", true, cut(good, 29)},
      {"location file ends inside the work column", false, cut(loca, loca.size() - 1)},
      {"N over the sign table", true, "\x0F\xA1"},       // 4001
      {"N over the location table", false, "\x0B\xB9"},  // 3001
      {"N read as unsigned", true, "\xFF\xFF"},          // 65535
      {"list over 49 values", true, catbytes({{"頭", std::vector<int16_t>(50, NOPARENT)}}, true)},
      {"group list over 49 values", false,
       catbytes({{"胸", {NOPARENT}, std::vector<int16_t>(50, 0)}}, false)},
      {"name over 59 bytes", true, catbytes({{std::string(60, 'A')}}, true)},
      {"parent equal to N", true, catbytes({{"頭"}, {"頭痛", {2}}}, true)},
      {"negative parent", false, catbytes({{"胸"}, {"胸壁", {0, -2}}}, false)},
  };
  return d;
}

TEST_F(LoadTest, DamagedFilesAreRefusedNamingTheFile) {
  for (const Damage& d : damages()) {
    SCOPED_TRACE(d.what);
    headlesstest::writefile(dir + "/aisign.bin", d.signfile ? d.bytes : catbytes({{"頭"}}, true));
    headlesstest::writefile(dir + "/ailoca.bin", d.signfile ? catbytes({{"胸"}}, false) : d.bytes);
    start("RET");
    catloaded = 0;
    expectfatal([] { loadcategories(); }, std::string(d.signfile ? "aisign.bin" : "ailoca.bin") +
                                              ":カテゴリーファイルが壊れています.");
  }
}

TEST_F(LoadTest, MissingFileEndsWithTheMoveMessage) {
  writeloca({});
  start("RET");
  expectfatal([] { loadcategories(); },
              "カテゴリーファイル(aisign.bin)がカレントディレクトリに存在しない.");
}

TEST_F(LoadTest, MissingLocationFileEndsWithItsMessage) {
  writesign({});
  start("RET");
  expectfatal([] { loadcategories(); },
              "カテゴリーファイル(ailoca.bin)がカレントディレクトリに存在しない.");
}

TEST_F(LoadTest, UnreadableFileEndsThroughTheMissingFileScreen) {
  writesign({});
  std::filesystem::create_directory(dir + "/ailoca.bin");  // exists, but opens as no file
  start("RET");
  expectfatal([] { loadcategories(); },
              "ailoca.binこのファイルが指定ディレクトリに無いかもしくはオープンできません.");
}

// --- The index ---

TEST_F(LoadTest, EmptyTablesGiveAnEmptyIndexAndNoMatch) {
  headlesstest::writefile(dir + "/aisign.bin", std::string("\x00\x00", 2));
  headlesstest::writefile(dir + "/ailoca.bin", std::string("\x00\x00", 2));
  start("RET");
  loadcategories();
  EXPECT_EQ(scatnum, 0);
  EXPECT_EQ(lcatnum, 0);
  EXPECT_TRUE(scnsort.empty());
  EXPECT_EQ(sjump, (std::vector<uint16_t>{0}));
  setentries({{"頭痛"}});
  normdisname(1);
  EXPECT_EQ(findsigncat(0), -1);
  EXPECT_EQ(findlocacat(0), -1);
  EXPECT_EQ(dis1[0].start, 0u);
}

TEST_F(LoadTest, KeysOfHeldNames) {
  load({{"ABC"}, {"A"}, {""}}, {{"ABC"}, {"A"}, {""}});
  EXPECT_EQ(categorykey(scateg[0].name), 0x4342);  // held as CBA
  EXPECT_EQ(categorykey(lcateg[0].name), 0x4142);
  EXPECT_EQ(categorykey(scateg[1].name), 0x4100);
  EXPECT_EQ(categorykey(scateg[2].name), 0x0000);
  // Highest key first; the empty name behind every other.
  EXPECT_EQ(scnsort, (std::vector<int16_t>{0, 1, 2}));
  EXPECT_EQ(lcnsort, (std::vector<int16_t>{0, 1, 2}));
}

TEST_F(LoadTest, EightyCategoriesGiveThreeJumpEntries) {
  std::vector<catdef> loca;
  for (int i = 0; i < 80; ++i)
    loca.push_back({std::string(1, char('0' + i % 10)) + char('A' + i / 10)});
  load({}, loca);
  ASSERT_EQ(ljump.size(), 3u);
  EXPECT_EQ(ljump[0], categorykey(lcateg[lcnsort[0]].name));
  EXPECT_EQ(ljump[1], categorykey(lcateg[lcnsort[40]].name));
  EXPECT_EQ(ljump[2], 0);
  for (int p = 1; p < 80; ++p)
    EXPECT_GE(categorykey(lcateg[lcnsort[p - 1]].name), categorykey(lcateg[lcnsort[p]].name));
}

TEST_F(LoadTest, ShortNamesAreFoundOnlyInsideTheJumpRange) {
  // Sorted: 40 names of key 7Axx (positions 0-39), the one-byte D (40), 39 names of key 43xx
  // (41-79) and the empty name (80): the jump table holds 7Axx, 4400 and 0.
  std::vector<catdef> sign;
  for (int i = 0; i < 40; ++i) sign.push_back({"h" + std::to_string(10 + i) + "z"});
  sign.push_back({"D"});
  for (int i = 0; i < 39; ++i) sign.push_back({"l" + std::to_string(10 + i) + "C"});
  sign.push_back({""});
  load(sign, {});
  ASSERT_EQ(scnsort[40], 40);
  ASSERT_EQ(scnsort[80], 80);
  setentries({{"xD"}, {"xM"}, {"xB"}});
  normdisname(3);
  EXPECT_EQ(findsigncat(0), 40);  // key 4478: the range ends at position 40, which is scanned
  EXPECT_EQ(findsigncat(1), -1);  // key 4D78: the same range; the empty name lies behind it
  EXPECT_EQ(findsigncat(2), 80);  // key 4278: the range 40 to 80 holds the empty name
}

TEST_F(LoadTest, ExchangeSortOrderOfEqualKeys) {
  // Keys in category order 4141, 4141, 4142: the exchange that brings 4142 to the front puts
  // the first 4141 behind the second.
  load({}, {{"AAx"}, {"AAy"}, {"AB"}});
  EXPECT_EQ(lcnsort, (std::vector<int16_t>{2, 1, 0}));
}

TEST_F(LoadTest, SecondDiagnosisReadsNeitherFile) {
  load({{"痛"}}, {{"頭"}});
  setentries({{"頭痛"}});
  aidiagnose(1);
  std::filesystem::remove(dir + "/aisign.bin");
  std::filesystem::remove(dir + "/ailoca.bin");
  clearscreen();
  aidiagnose(1);
  EXPECT_EQ(screentext().find("ｶﾃｺﾞﾘｰﾌｧｲﾙ"), std::string::npos);
  EXPECT_EQ(scatnum, 1);
}

}  // namespace

}  // namespace nolu
