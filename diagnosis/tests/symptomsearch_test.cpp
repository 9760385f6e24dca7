// The symptom search run headless from the results screen over fixture trees: its lines and
// bars, scrolling, the printout, the number entry that opens the viewer at the item, and help.
#include <string>
#include <vector>

#include "diagnosis/tests/roadtest.h"

namespace nolu {

namespace {

using headlesstest::Frame;
using headlesstest::printed;

class SymptomSearch : public RoadTest {
 protected:
  // Files at three depths, a directory named like a symptom file, a preamble with a bracket
  // pair, a stray ")" and an exception pair (細菌性肺炎!肺炎).
  void tree() {
    symptomfile(
        "A.QD",
        "呼吸器\r\n#発熱(感冒,肺炎,インフルエンザ)\r\n#咳(肺炎,気管支炎)\r\n#痰(細菌性肺炎)\r\n");
    symptomfile("SUB/B.QD", "#胸痛(肺炎症,胸膜炎)\r\n#呼吸困難(ウイルス性肺炎,肺炎)\r\n");
    symptomfile("D.QD/C.QD", "#xx(肺炎)\r\n");
    symptomfile("SUB/DEEP/E.QD", "前文(肺炎)\r\n)\r\n#yy)(肺炎)\r\n");
  }
  static std::vector<std::string> treelines(const std::string& token) {
    return {"TREE\\A.QD/発熱/肺炎",
            "TREE\\A.QD/咳/肺炎",
            "TREE\\D.QD\\C.QD/xx/肺炎",
            "TREE\\SUB\\B.QD/胸痛/" + token,
            "TREE\\SUB\\B.QD/呼吸困難/ウイルス性肺炎",
            "TREE\\SUB\\DEEP\\E.QD/yy/肺炎"};
  }
  // Keys from the title screen to the search for 肺炎 (item 咳 of A.QD marked, 肺炎 ranked 0).
  static std::string tosearch() { return "ESC RET DOWN RET ESC RET F10 0 RET"; }
  // The first frame after from whose status bar names the search.
  static int searchframe(const headlesstest::Run& r, int from = 0) {
    for (size_t i = size_t(from); i < r.frames.size(); ++i)
      if (r.frames[i].row(25).find("症状検索プログラム") != std::string::npos) return int(i);
    return -1;
  }
  // The numbered lines from row 2 on, trailing blanks removed, up to the first empty row.
  static std::vector<std::string> lines(const Frame& f) {
    std::vector<std::string> out;
    for (int y = 2; y < 22; ++y) {
      std::string row = f.row(y);
      row.erase(row.find_last_not_of(' ') + 1);
      if (row.empty()) break;
      out.push_back(row);
    }
    return out;
  }
  static std::vector<std::string> numbered(const std::vector<std::string>& texts, int from = 0) {
    std::vector<std::string> out;
    for (size_t k = 0; k < texts.size(); ++k) {
      char n[8];
      std::snprintf(n, sizeof n, "%3d)", from + int(k));
      out.push_back(n + texts[k]);
    }
    return out;
  }
};

struct NameCase {
  const char* what;
  const char* keys;  // from the title screen to the search
  const char* name;
  const char* token;  // the token shown for item 胸痛
};

class SearchName : public SymptomSearch, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SearchName, FindsTheNameWithAndWithoutAFinalSho) {
  const NameCase& c = GetParam();
  tree();
  auto r = run(c.keys);
  int i = searchframe(r);
  ASSERT_GE(i, 0) << c.what;
  const Frame& f = r.frames[size_t(i)];
  EXPECT_EQ(lines(f), numbered(treelines(c.token))) << c.what;
  std::string status = std::string("<<") + c.name + ">>症状検索プログラム";
  EXPECT_NE(f.row(25).find(status), std::string::npos) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Search, SearchName,
    ::testing::Values(
        NameCase{"a name without sho", "ESC RET DOWN RET ESC RET F10 0 RET", "肺炎", "肺炎症"},
        NameCase{"a name with a final sho", "ESC RIGHT RIGHT RET RIGHT RET RET ESC RET F10 0 RET",
                 "肺炎症", "肺炎症"}),
    [](const ::testing::TestParamInfo<NameCase>& c) {
      return headlesstest::testname(c.param.what);
    });

TEST_F(SymptomSearch, BarsColoursAndTheEndsOfTheList) {
  tree();
  auto r = run(tosearch() + " DOWN UP");
  int i = searchframe(r);
  ASSERT_GE(i, 0);
  ASSERT_EQ(r.frames.size(), size_t(i) + 4);
  const Frame& f = r.frames[size_t(i)];
  EXPECT_EQ(f.row(1).substr(0, 7), "1HELP  ");
  for (const char* label : {"2終了", "4症状p", "5pfeed", "9症状f", "10戻る"})
    EXPECT_NE(f.row(1).find(label), std::string::npos) << label;
  EXPECT_EQ(f.row(1).find("3"), std::string::npos);
  // "<<肺炎>>" (8 columns) and the 18 columns of the title centred as one block.
  int x = (80 - 26) / 2 + 1;
  EXPECT_EQ(f.raw(x, 25, 26), tosjis("<<肺炎>>症状検索プログラム"));
  EXPECT_EQ(f.attr(x, 25), 0xF0);
  EXPECT_EQ(f.attr(x + 8, 25), 0xA0);
  EXPECT_EQ(f.attr(1, 25), 0xA0);
  EXPECT_EQ(f.attr(2, 2), 0x0F);
  EXPECT_EQ(f.raw((80 - 19) / 2 + 1, 23, 19), "select !!          ");
  EXPECT_EQ(f.raw((80 - 19) / 2 + 1, 24, 19), tosjis("ESC key -----> 戻る"));
  EXPECT_FALSE(f.contains("続きあり"));
  // Down at the end and Up at the start change nothing.
  for (int k : {1, 2}) {
    EXPECT_EQ(r.frames[size_t(i + k)].text, f.text) << k;
    EXPECT_EQ(r.frames[size_t(i + k)].attrs, f.attrs) << k;
  }
}

TEST_F(SymptomSearch, PrintoutAndPageFeed) {
  tree();
  auto r = run(tosearch() + " F4 F5", true);
  std::string expected = "\n【検索病名】＝肺炎\n";
  for (auto& l : treelines("肺炎症")) expected += l + "\n";
  EXPECT_EQ(r.printer, printed(expected) + "\x0c");
}

TEST_F(SymptomSearch, ScrollingAListLongerThanTheScreen) {
  itemfile("S.QD", 25, [](int) { return std::string("Z"); });
  auto r = run(
      "ESC RET RET ESC RET F10 0 RET DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN UP UP UP UP UP UP UP "
      "UP");
  int i = searchframe(r);
  ASSERT_GE(i, 0);
  ASSERT_EQ(r.frames.size(), size_t(i) + 18);  // a frame at each key wait and at the end
  std::vector<std::string> all;
  for (int k = 0; k < 25; ++k) all.push_back("TREE\\S.QD/項目" + std::to_string(k) + "/Z");
  auto page = [&](int first) {
    std::vector<std::string> shown(all.begin() + first, all.begin() + std::min(first + 18, 25));
    std::vector<std::string> out = numbered(shown, first);
    if (first + 18 < 25) out.push_back(" 続きあり↓");
    return out;
  };
  const int firsts[] = {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0, 0};
  for (int k = 0; k < 17; ++k) EXPECT_EQ(lines(r.frames[size_t(i + k)]), page(firsts[k])) << k;
}

TEST_F(SymptomSearch, ViewerAtTheItemAndHelpKeepTheirScreens) {
  tree();
  helpfile("signf.hlp", "ファイル検索の説明");
  auto r = run(tosearch() + " F9 4 RET ESC F1 ESC 1 2 3 4 RET ESC ESC");
  int i = searchframe(r);
  ASSERT_GE(i, 0);
  ASSERT_EQ(r.frames.size(), size_t(i) + 15);
  const Frame& search = r.frames[size_t(i)];
  const Frame& entry = r.frames[size_t(i + 1)];
  std::string prompt = tosjis("何番目の症状についてファイルを検索しますか？ ");
  int field = (80 - int(prompt.size()) - 2) / 2 + 1 + int(prompt.size());
  EXPECT_EQ(entry.raw(field - int(prompt.size()), 22, int(prompt.size())), prompt);
  EXPECT_EQ(entry.cx, field);
  EXPECT_EQ(entry.cy, 22);
  EXPECT_NE(entry.row(23).find("ESC or f.10 key -----------> 戻る"), std::string::npos);
  EXPECT_NE(entry.row(24).find("その他のkey ---> ファイル検索を繰り返します"), std::string::npos);
  EXPECT_EQ(entry.row(2), search.row(2));
  // "4" echoes in yellow; Return opens item 1 (from 0) of B.QD first and highlighted.
  EXPECT_EQ(r.frames[size_t(i + 2)].raw(field, 22, 1), "4");
  EXPECT_EQ(r.frames[size_t(i + 2)].attr(field, 22), 0x0E);
  const Frame& viewer = r.frames[size_t(i + 3)];
  std::string item = tosjis("#呼吸困難(ウイルス性肺炎,肺炎)");
  EXPECT_EQ(viewer.raw(1, 2, int(item.size())), item);
  EXPECT_EQ(viewer.attr(2, 2), 0x0E);
  EXPECT_EQ(viewer.attr(int(item.size()) + 1, 2), 0x0F);
  EXPECT_NE(viewer.row(25).find("TREE\\SUB\\B.QD"), std::string::npos);
  // Back from the viewer, back from help: the entry as it stood, emptied (after help in the
  // entry's yellow).
  for (int k : {4, 6}) {
    EXPECT_EQ(r.frames[size_t(i + k)].text, entry.text) << k;
    EXPECT_EQ(r.frames[size_t(i + k)].cx, field) << k;
  }
  EXPECT_EQ(r.frames[size_t(i + 4)].attrs, entry.attrs);
  EXPECT_EQ(r.frames[size_t(i + 6)].attr(field, 22), 0x0E);
  EXPECT_TRUE(r.frames[size_t(i + 5)].contains("ファイル検索の説明"));
  // Four digits and Return empty the entry and open nothing.
  EXPECT_EQ(r.frames[size_t(i + 10)].raw(field, 22, 4), "1234");
  EXPECT_EQ(r.frames[size_t(i + 11)].text, entry.text);
  // ESC ends the entry: the search screen as it stood.
  EXPECT_EQ(r.frames[size_t(i + 12)].text, search.text);
  EXPECT_EQ(r.frames[size_t(i + 12)].attrs, search.attrs);
}

TEST_F(SymptomSearch, NoMatchAndEveryNumberOutOfRange) {
  // A file the selection screen lists but whose extension the search does not take.
  symptomfile("A.QDX", "#発熱(肝炎)\r\n");
  symptomfile("B.QD", "#咳(胃炎)\r\n");
  auto r = run("ESC RET RET ESC RET F10 0 RET F9 0 RET");
  int i = searchframe(r);
  ASSERT_GE(i, 0);
  const Frame& f = r.frames[size_t(i)];
  for (int y = 2; y <= 22; ++y) EXPECT_EQ(f.raw(1, y, 80), std::string(80, ' ')) << y;
  EXPECT_NE(f.row(23).find("select !!"), std::string::npos);
  EXPECT_NE(f.row(25).find("<<肝炎>>症状検索プログラム"), std::string::npos);
  ASSERT_EQ(r.frames.size(), size_t(i) + 5);
  EXPECT_EQ(r.frames[size_t(i + 3)].text, r.frames[size_t(i + 1)].text);
}

TEST_F(SymptomSearch, NothingIsKeptFromOneSearchToTheNext) {
  tree();
  auto r = run(tosearch() + " ESC 0 RET ESC ESC F3", true);
  int first = searchframe(r);
  int again = searchframe(r, first + 1);
  ASSERT_GT(again, first);
  EXPECT_EQ(r.frames[size_t(again)].text, r.frames[size_t(first)].text);
  // The marks are those made by hand: one line.
  EXPECT_NE(r.printer.find(printed("項目選択数=1\n")), std::string::npos);
}

TEST_F(SymptomSearch, ALongLineIsCutAboveTheLinesBelowTheList) {
  std::string longtext(600, 'L');
  std::string text = "前文\r\n";
  for (int k = 0; k < 19; ++k)
    text += "#" + (k == 17 ? longtext : "T" + std::to_string(k)) + "(Z)\r\n";
  symptomfile("S.QD", text);
  auto r = run("ESC RET RET ESC RET F10 0 RET");
  int i = searchframe(r);
  ASSERT_GE(i, 0);
  const Frame& f = r.frames[size_t(i)];
  EXPECT_EQ(f.raw(1, 18, 20), " 16)TREE\\S.QD/T16/Z" + std::string(1, ' '));
  EXPECT_EQ(f.raw(1, 19, 14), " 17)TREE\\S.QD/");
  // The last column stays empty: a line that fills its row moves the cursor a row on by itself.
  EXPECT_EQ(f.raw(1, 21, 80), std::string(79, 'L') + " ");
  EXPECT_EQ(f.raw(1, 22, 11), tosjis(" 続きあり↓"));
  EXPECT_NE(f.row(23).find("select !!"), std::string::npos);
  EXPECT_NE(f.row(24).find("ESC key -----> 戻る"), std::string::npos);
  EXPECT_NE(f.row(25).find("<<Z>>症状検索プログラム"), std::string::npos);
}

}  // namespace

}  // namespace nolu
