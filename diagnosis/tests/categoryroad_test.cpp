// Whole diagnoses with category files that BLOMET builds from category texts: the category rows
// of the results screen, the related-names dialog, the category part of the report and both
// notin files, run headless through NOLU.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/sjis.h"
#include "diagnosis/tests/nolurun.h"

namespace nolu {

namespace {

using headlesstest::printed;

class CategoryRoadTest : public NoluRun {
 protected:
  CategoryRoadTest() : NoluRun("voroaroad") {}
  void SetUp() override {
    NoluRun::SetUp();
    tree("");
  }
  void categories() {
    blomet("scateg.txt", "/痛/頭痛/片頭痛/\r\n/炎/胃炎/\r\n//腹膜炎/\r\n");
    blomet("lcateg.txt", "/胃/\r\n/腹膜/\r\n");
    put("TREE/A.QD", tosjis("テスト\r\n"
                            "#頭痛(片頭痛,緊張型頭痛)\r\n"
                            "#嘔吐(片頭痛,胃炎,めまい)\r\n"
                            "#腹痛(胃炎,急性胃炎,腹膜炎)\r\n"
                            "#発熱(髄膜炎)\r\n"));
  }
};

// Items 1 to 3 affirmative, item 4 negative, then the diagnosis.
const char* const marks = "ESC RET RET DOWN RET DOWN RET DOWN SPACE ESC RET";

TEST_F(CategoryRoadTest, CategoryRowsAndColours) {
  categories();
  auto r = run("nolu", {}, marks);
  int i = resultsframe(r);
  ASSERT_GE(i, 0);
  const auto& f = r.frames[size_t(i)];
  // Two pools of two votes over three affirmative lines: 66 in yellow.
  EXPECT_NE(f.row(13).find("部位・病態カテゴリーによる総合診断(否定項目は考慮せず)  項目選択数=3"),
            std::string::npos);
  EXPECT_EQ(f.raw(1, 14, 15), " 0) 66:" + tosjis("_:片頭痛"));
  EXPECT_EQ(f.raw(41, 14, 14), " 1) 66:" + tosjis("胃:胃炎"));
  EXPECT_EQ(f.attr(1, 14), 0x0F);
  EXPECT_EQ(f.attr(4, 14), 0x0E);
  EXPECT_EQ(f.attr(8, 14), 0x0E);
  EXPECT_EQ(f.attr(44, 14), 0x0E);
  EXPECT_EQ(f.raw(1, 15, 80), std::string(80, ' '));
}

TEST_F(CategoryRoadTest, RelatedNamesDialog) {
  categories();
  auto r = run("nolu", {}, std::string(marks) + " F7 1 RET");
  const auto& f = r.last();
  EXPECT_NE(f.row(1).find("部位・病態カテゴリー総合診断：関連病名表示"), std::string::npos);
  EXPECT_EQ(f.raw(1, 3, 34), tosjis("胃炎:  1 /胃炎:  2 /急性胃炎:  2 /"));
}

TEST_F(CategoryRoadTest, ReportCategoryPartAndNotinFiles) {
  categories();
  auto r = run("nolu", {}, std::string(marks) + " F3", true);
  std::string head = printed("\n=====確率(%)順=====ＡＩ診断" + std::string(51, '='));
  size_t at = r.printer.find(head);
  ASSERT_NE(at, std::string::npos);
  std::string expected =
      printed("\n=====確率(%)順=====ＡＩ診断" + std::string(51, '=') +
              "\n肯定項目選択数=3\n\n"
              "\n 0) 66.7%:_:片頭痛★★★"
              "\n診断に関係した選択病名＝ 片頭痛:項目0 , 緊張型頭痛:項目0 , "
              "片頭痛:項目1 ,\n"
              "\n 1) 66.7%:胃:胃炎★★★"
              "\n診断に関係した選択病名＝ 胃炎:項目1 , 胃炎:項目2 , 急性胃炎:項目2 ,\n");
  EXPECT_EQ(r.printer.substr(at), expected);
  // No sign for めまい; no location for the headaches (緊張型 cut); the negative line is left out.
  EXPECT_EQ(read("notin_s.cat"), tosjis("めまい\r\n"));
  EXPECT_EQ(read("notin_l.cat"), tosjis("片頭痛\r\n頭痛\r\n片頭痛\r\n"));
}

TEST_F(CategoryRoadTest, DamagedCategoryFileEndsTheFirstDiagnosis) {
  categories();
  std::string sign = read("aisign.bin");
  put("aisign.bin", sign.substr(0, sign.size() / 2));
  auto r = run("nolu", {}, std::string(marks) + " RET");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(shows(r, "aisign.bin:カテゴリーファイルが壊れています."));
}

TEST_F(CategoryRoadTest, ANotinFileThatCannotBeWrittenIsNamed) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const char* file : {"notin_s.cat", "notin_l.cat"}) {
    SCOPED_TRACE(file);
    categories();
    std::filesystem::remove(path(file));
    std::filesystem::create_symlink("/dev/full", path(file));
    auto r = run("nolu", {}, std::string(marks) + " RET");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(shows(r, std::string(file) + "の書き込みエラーが発生しました."));
    std::filesystem::remove(path(file));
  }
}

}  // namespace

}  // namespace nolu
