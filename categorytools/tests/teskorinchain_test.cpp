// The category chain on a fixture: TESKORIN converts the category sources, BLOMET builds the
// category files, and NOLU finds the disease names of a symptom file in its category list. The
// symptom file is written by hand in the form PIVAR gives it: disease names folded (half-width
// katakana, "-" for ー) and word-replaced (うっ血 for 欝血).
#include <gtest/gtest.h>

#include <string>

#include "console/tests/programtest.h"

namespace {

class CategoryChain : public ProgramTest {
 protected:
  CategoryChain() : ProgramTest("catchain") {}
};

TEST_F(CategoryChain, DiseaseNamesMeetTheirCategoriesInNolu) {
  mkdir("TREE");
  records("ini.dir", {"TREE\\", ""});
  put("except1.txt", "");
  put("ssource.txt", tosjis("＃ 症状 ＃\r\n"
                            "／炎症／\r\n"
                            "  //胃炎/\r\n"
                            "  //ベーチェット病/\r\n"
                            "/循環障害/\r\n"
                            "\t//欝血肝/\r\n"
                            "/疼痛/\r\n"
                            "\t//頭痛症/\r\n"));
  put("lsource.txt", tosjis("＃ 部位 ＃\r\n／胃／\r\n/頭部/\r\n"));
  put("TREE/A.QD", tosjis("テスト\r\n"
                          "#腹痛(胃炎,ﾍﾞ-ﾁｪｯﾄ病)\r\n"
                          "#嘔吐(ﾍﾞ-ﾁｪｯﾄ病,胃炎,うっ血肝)\r\n"
                          "#頭痛(頭痛症)\r\n"));
  ASSERT_EQ(run("teskorin", {"ssource.txt", "S", "."}, "F10").status, 0);
  ASSERT_EQ(run("teskorin", {"lsource.txt", "L", "."}, "F10").status, 0);
  EXPECT_EQ(read("scateg.txt"),
            tosjis("/炎$/\r\n//胃炎/\r\n//ﾍﾞ-ﾁｪｯﾄd/\r\n/循環障害/\r\n//うっ血肝/\r\n/疼痛/\r\n"
                   "//頭痛$/\r\n"));
  ASSERT_TRUE(exists("aisign.bin"));
  ASSERT_TRUE(exists("ailoca.bin"));

  // Items 1 and 2 affirmative, then the diagnosis.
  Run r = run("nolu", {}, "ESC RET RET DOWN RET ESC RET");
  const Frame* results = nullptr;
  for (const auto& f : r.frames)
    if (f.row(25).find("診断病名表示画面") != std::string::npos) results = &f;
  ASSERT_NE(results, nullptr);
  EXPECT_NE(results->row(13).find("部位・病態カテゴリーによる総合診断"), std::string::npos);
  EXPECT_EQ(results->raw(1, 14, 14), " 0)100:" + tosjis("胃:胃炎"));
  EXPECT_EQ(results->raw(41, 14, 18), " 1)100:" + tosjis("_:ﾍﾞ-ﾁｪｯﾄ病"));
  // Every name found its sign category; only those without a body part lack a location.
  EXPECT_EQ(read("notin_s.cat"), "");
  EXPECT_EQ(read("notin_l.cat"), tosjis("ﾍﾞ-ﾁｪｯﾄd\r\nﾍﾞ-ﾁｪｯﾄd\r\nうっ血肝\r\n"));
}

}  // namespace
