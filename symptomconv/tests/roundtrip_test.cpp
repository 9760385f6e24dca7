// NOLU and PIVAR replacing each other in one headless session over a copy of the demo: NOLU's
// f.3 starts PIVAR, PIVAR converts a source into NOLU's symptom-file tree, and PIVAR's f.3 gives
// the screen back to NOLU, which lists and opens what PIVAR wrote.
#include <filesystem>
#include <string>

#include "symptomconv/tests/pivartest.h"

namespace {

using namespace pivartest;

class RoundTrip : public ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    fs::copy(fs::path(SUITE_SOURCE_DIR) / "demo", work, fs::copy_options::recursive);
    install("nolu");
    install("pivar");
  }
};

TEST_F(RoundTrip, NoluStartsPivarAndPivarGivesNoluItsNewSymptomFile) {
  // A new source beside the demo's: its symptom file appears in NOLU's tree.
  put(toutf8(tosjis("KWT/新規.KWT")),
      tosjis("新しい症状\r\n#熱がある（インフルエンザ，a型肝炎）\r\n"));
  fs::remove(path("SYMPTOM/" + toutf8(tosjis("問診.QD"))));
  // NOLU: title, selection, f.3. PIVAR: title, the grid (問診 then 新規), both converted, f.3.
  // NOLU again: title, selection, f.2.
  Session r = run("nolu", "ESC F3 ESC RET ESC RIGHT RET ESC F3 ESC F2");
  ASSERT_EQ(r.status, 0);
  const Frame* pivartitle = find(r, "ファイルコンバーターＰＩＶＡＲ");
  ASSERT_NE(pivartitle, nullptr);
  EXPECT_GT(pivartitle->number, 2);  // frames numbered on through the session
  const Frame* grid = find(r, "コンバートファイル選択画面");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->contains("新規.KWT"));
  EXPECT_TRUE(grid->contains("問診.KWT"));
  // NOLU's grid names a symptom file without its extension: first without 問診, which PIVAR
  // then writes, and at the end with both.
  const Frame& first = r.frames[1];
  EXPECT_TRUE(first.contains("症状ファイル選択画面"));
  EXPECT_FALSE(first.contains("問診"));
  const Frame& back = lastscreen(r);
  EXPECT_TRUE(back.contains("症状ファイル選択画面"));
  EXPECT_TRUE(back.contains("問診"));
  EXPECT_TRUE(back.contains("新規"));
  EXPECT_TRUE(r.frames[r.frames.size() - 3].contains("診断補助プログラム ＮＯＬＵ"));
  EXPECT_EQ(read("SYMPTOM/" + toutf8(tosjis("新規.QD"))),
            tosjis("新しい症状\r\n#熱がある(ｲﾝﾌﾙｴﾝｻﾞ,A型肝炎)\r\n"));
  EXPECT_EQ(read("SYMPTOM/" + toutf8(tosjis("問診.QD"))),
            headlesstest::readfile(std::string(SUITE_SOURCE_DIR) + "/demo/SYMPTOM/" +
                                   toutf8(tosjis("問診.QD"))));
}

}  // namespace
