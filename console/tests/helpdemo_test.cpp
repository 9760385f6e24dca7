// A whole program run headless: a help file shown through showhelpfile, paged and left.
#include <gtest/gtest.h>

#include "console/sjis.h"
#include "console/tests/headlesstest.h"

namespace {
std::string trimmed(const headlesstest::Frame& f, int y) {
  std::string r = f.row(y);
  return r.substr(0, r.find_last_not_of(' ') + 1);
}
}  // namespace

TEST(HelpDemo, HelpFileIsPagedAndTheScreenComesBack) {
  testsupport::TempDir tmp("helpdemo");
  std::string dir = tmp.path();
  std::string text;
  for (int k = 1; k <= 60; ++k) {
    if (k == 30) text += "\x1b[0;1;36;40m";
    text += "ヘルプ行" + std::to_string(k) + "\r\n";
  }
  headlesstest::writefile(dir + "/demo.hlp", tosjis(text));
  headlesstest::Options opt;
  opt.workdir = dir;
  auto run = headlesstest::run(SUITE_TESTBIN_DIR "/consoledemo", {dir + "/"},
                               "F1 F5 F6 F8 F9 F7 F5 F5 ESC F2", opt);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.frames.size(), 11u);
  const auto& start = run.frames[0];
  EXPECT_TRUE(start.contains("日本語の表示 ★○①─αβ READY"));
  EXPECT_EQ(start.attr(5, 3), 0x0E);

  const auto& first = run.frames[1];  // after f.1
  EXPECT_EQ(trimmed(first, 2), "ヘルプ行1");
  EXPECT_EQ(trimmed(first, 24), "ヘルプ行23");
  EXPECT_NE(first.row(1).find("5次項"), std::string::npos);
  EXPECT_NE(first.row(1).find("10戻る"), std::string::npos);
  EXPECT_NE(first.row(25).find("ファイル表示画面"), std::string::npos);
  EXPECT_EQ(first.attr(1, 25), 0xB0);
  EXPECT_EQ(first.cx, 80);
  EXPECT_EQ(first.cy, 25);

  EXPECT_EQ(trimmed(run.frames[2], 2), "ヘルプ行24");  // f.5
  EXPECT_EQ(run.frames[2].attr(1, 7), 0x0F);           // line 29
  EXPECT_EQ(run.frames[2].attr(1, 8), 0x0B);           // line 30 onwards in cyan
  EXPECT_EQ(run.frames[2].attr(1, 24), 0x0B);
  EXPECT_EQ(trimmed(run.frames[3], 2), "ヘルプ行1");  // f.6
  EXPECT_EQ(trimmed(run.frames[4], 2), "ヘルプ行2");  // f.8
  EXPECT_EQ(trimmed(run.frames[4], 24), "ヘルプ行24");
  EXPECT_EQ(trimmed(run.frames[5], 2), "ヘルプ行1");   // f.9
  EXPECT_EQ(trimmed(run.frames[6], 2), "ヘルプ行1");   // f.7 at line 1 does nothing
  EXPECT_EQ(trimmed(run.frames[8], 2), "ヘルプ行47");  // f.5 twice
  EXPECT_EQ(trimmed(run.frames[8], 15), "ヘルプ行60");
  EXPECT_EQ(trimmed(run.frames[8], 16), "");
  EXPECT_EQ(run.frames[8].attr(1, 2), 0x0B);  // colour carried to a later page

  const auto& back = run.frames[9];  // after ESC: the saved screen and cursor
  EXPECT_TRUE(back.contains("READY"));
  EXPECT_EQ(back.cx, start.cx);
  EXPECT_EQ(back.cy, start.cy);
}

TEST(HelpDemo, ALeadByteBeforeALineEndStaysOnItsPage) {
  // The lead byte 88h before LF is a cell of its own, so the text takes eleven rows: one page
  // of ten and a second page, and the key bar and the status bar stay where they are.
  std::string dir = headlesstest::tempdir("helpdemo");
  headlesstest::writefile(dir + "/demo.hlp", "\n\n\n\n\x88\n\x0c\x0c\x0c\x0c\x0c\x0c");
  headlesstest::Options opt;
  opt.workdir = dir;
  opt.size = "80x12";
  auto run = headlesstest::run(SUITE_TESTBIN_DIR "/consoledemo", {dir + "/"}, "F1 F5 ESC F2", opt);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.frames.size(), 5u);
  for (int f : {1, 2}) {
    EXPECT_NE(run.frames[size_t(f)].row(1).find("5次項"), std::string::npos) << f;
    EXPECT_NE(run.frames[size_t(f)].row(12).find("ファイル表示画面"), std::string::npos) << f;
  }
  EXPECT_EQ(run.frames[1].byte(1, 6), 0x88);  // line 5 on row 6
  EXPECT_EQ(run.frames[1].byte(1, 11), ' ');  // line 10, an empty line, is the page's last
  EXPECT_EQ(trimmed(run.frames[2], 2), "");   // f.5 goes on to line 11
  EXPECT_EQ(run.frames[2].byte(1, 6), ' ');
  std::filesystem::remove_all(dir);
}

TEST(HelpDemo, EndOfKeysEndsWithStatusThreeAndAFinalFrame) {
  auto run = headlesstest::run(SUITE_TESTBIN_DIR "/consoledemo", {}, "a b");
  EXPECT_EQ(run.status, 3);
  ASSERT_EQ(run.frames.size(), 4u);
  EXPECT_NE(run.last().row(5).find("KEY 97"), std::string::npos);
  EXPECT_NE(run.last().row(6).find("KEY 98"), std::string::npos);
}

TEST(HelpDemo, AnExhaustedHeapEndsThroughTheFatalScreen) {
  auto run = headlesstest::run(SUITE_TESTBIN_DIR "/consoledemo", {}, "M SPACE");
  EXPECT_EQ(run.status, 1);
  ASSERT_GE(run.frames.size(), 2u);
  EXPECT_TRUE(run.frames[1].contains("heap:領域確保ができません"));
  EXPECT_TRUE(run.frames[1].contains("何かのキーを押して下さい."));
}

TEST(HelpDemo, WithoutTerminalTheInstallMessageIsPrinted) {
  std::string out;
  int status = testsupport::runprogram(SUITE_TESTBIN_DIR "/consoledemo", {}, ".",
                                       {{"DOSCON_KEYS", ""}, {"LANG", "C.UTF-8"}}, &out);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out, "\n\n  ANSI.SYSをインストールしてください.  \n");
}
