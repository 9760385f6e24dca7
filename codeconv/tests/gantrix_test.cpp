// The GANTRIX program run headless: from input bytes to TEMP0, TEMP1, TEMP2, the output and the
// screens, on every path of the run, and every refusal of a bad command line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codeconv/codes.h"
#include "console/sjis.h"
#include "console/tests/programtest.h"
#include "platform/cp932.h"

namespace fs = std::filesystem;

namespace {

const std::string B = gantrix::BLANKMARK, C = gantrix::CONVERTMARK, N = gantrix::NORMALMARK;

// The worked example: a blank code, a circled one and a NEC-selected kanji.
const std::string kExample = "\x41\x81\xAD\x87\x40\xED\x40\x0D\x0A";

class GantrixRun : public ProgramTest {
 protected:
  GantrixRun() : ProgramTest("gantrix") {}

  Run gantrix(const std::vector<std::string>& args, const std::string& keys,
              const Options& extra = {}) {
    Options opt = extra;
    opt.env.emplace("DOSCON_DRIVE_C", "");  // "/dev/full" is the host's
    return run("gantrix", args, keys, opt);
  }

  // The first frame that shows a text; the last frame when none does.
  static const Frame& framewith(const Run& r, const std::string& utf8) {
    const Frame* f = find(r, utf8);
    return f ? *f : r.last();
  }
  static bool usage(const Run& r) {
    return r.status == 1 && shows(r, "次の書式に従って入力してください.") &&
           shows(r, "再度実行してください.");
  }
};

// --- The paths of a run ---

TEST_F(GantrixRun, WorkedExampleConvertedForDosv) {
  put("TEST.TXT", kExample);
  auto r = gantrix({"TEST.TXT"}, "Y 1 F10");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read("temp0.tmp"), "\x41" + B + "\x81\xAD" + N + "\x87\x40\xED\x40\x0D\x0A");
  EXPECT_EQ(read("temp1.tmp"), "\x41\x81\x40\x87\x40\xED\x40\x0D\x0A");
  EXPECT_EQ(read("TEST.qd"), "\x41\x81\x40\x31\x29\xFA\x5C\x0D\x0A");
  EXPECT_EQ(read("temp2.tmp"),
            "\x41\x81\x40" + C + "\x31\x29" + N + C + "\xFA\x5C" + N + "\x0D\x0A");
  EXPECT_EQ(read("TEST.TXT"), kExample);

  // The counts screen: the blank count, then the five counters, below the quarter row.
  const auto& counts = framewith(r, "選択してください.(1 or 2 or 3 or 4)?");
  EXPECT_NE(counts.row(6).find("0x8140以外の全角空白文字を0x8140に統一変換しました.-->   1個"),
            std::string::npos);
  EXPECT_NE(counts.row(7).find("IBM DOS/Vで表示できない文字数   =     2"), std::string::npos);
  for (int row = 8; row <= 11; ++row)
    EXPECT_NE(counts.row(row).find("=     0"), std::string::npos) << row;
  // The end screen on a cleared screen, its first line on row 2.
  EXPECT_NE(lastscreen(r).row(2).find("Convert End"), std::string::npos);
}

TEST_F(GantrixRun, WithoutUnificationTheBlankStays) {
  put("TEST.TXT", kExample);
  auto r = gantrix({"TEST.TXT"}, "N 1 RET");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read("TEST.qd"), "\x41\x81\xAD\x31\x29\xFA\x5C\x0D\x0A");
  // Return on the end screen deletes the work files only.
  for (const char* name : {"temp0.tmp", "temp1.tmp", "temp2.tmp"}) EXPECT_FALSE(exists(name));
  const auto& counts = framewith(r, "選択してください.(1 or 2 or 3 or 4)?");
  EXPECT_EQ(counts.row(6).find_first_not_of(' '), std::string::npos);  // no blank line shown
}

TEST_F(GantrixRun, EachCounterOnTheCountsScreen) {
  // 98 and EPSON: FA40; DOS/V and Windows: 8541; 98: 849F; DOS/V: ED40; special: 81 0A.
  put("t.txt", "\xFA\x40\x85\x41\x84\x9F\xED\x40\x81\x0A\x81\xC0");
  auto r = gantrix({"t.txt"}, "N 4 F10");
  const auto& counts = framewith(r, "選択してください.(1 or 2 or 3 or 4)?");
  const char* want[] = {
      "IBM DOS/Vで表示できない文字数   =     2", "98_MSDOSで表示できない文字数    =     3",
      "EPSON_MSDOSで表示できない文字数 =     1", "Windows3._で表示できない文字数  =     1",
      "非表示文字（特殊コード）の数    =     1"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NE(counts.row(7 + k).find(want[k]), std::string::npos) << counts.row(7 + k);
    // Label and number centred together: 33 + 6 columns from column 21.
    EXPECT_EQ(counts.row(7 + k).find_first_not_of(' '), 20u) << k;
  }
  // Key 4 without unified blanks: the output is deleted, TEMP2 stays empty.
  EXPECT_FALSE(exists("t.qd"));
  EXPECT_EQ(read("temp2.tmp"), "");
  EXPECT_TRUE(shows(r, "4:表示文字のコンバートを中止します."));
}

TEST_F(GantrixRun, MenuChoices) {
  struct mc {
    const char* what;
    std::string in;
    std::string keys;  // other keys than the answers are ignored
    bool output;
    std::string want;  // the output when there is one
    const char* line;  // for a conversion: the end screen from row 2
  };
  const std::vector<mc> cases = {
      {"98 MS-DOS", "\xFA\x5C\x84\xA1\x81\xE4\x87\x40", "x N 5 x 2 F10", true,
       "\xED\x40\x81\x45\x81\x87\x87\x40", nullptr},
      {"Windows 3.x", "\x85\x41\x86\xE5\x87\x76\xED\x40", "N 3 F10", true,
       "\x22\x84\xB4\x87\x76\xED\x40", nullptr},
      {"no conversion with unified blanks", "\x81\xAD\xED\x40", "Y 4 F10", true, "\x81\x40\xED\x40",
       "0x8140以外の全角空白文字を0x8140に統一変換しました."},
      {"no conversion, unification found nothing", "\xED\x40", "Y 4 F10", false, "",
       "4:表示文字のコンバートを中止します."},
  };
  for (const mc& c : cases) {
    SCOPED_TRACE(c.what);
    cleardir();
    put("t.txt", c.in);
    auto r = gantrix({"t.txt"}, c.keys);
    EXPECT_EQ(r.status, 0);
    if (c.line) {
      EXPECT_TRUE(shows(r, c.line));
    } else {
      EXPECT_NE(lastscreen(r).row(2).find("Convert End"), std::string::npos);
    }
    ASSERT_EQ(exists("t.qd"), c.output);
    if (c.output) {
      EXPECT_EQ(read("t.qd"), c.want);
    }
    EXPECT_TRUE(exists("temp0.tmp") && exists("temp1.tmp") && exists("temp2.tmp"));
  }
}

TEST_F(GantrixRun, CommonCodesOnly) {
  struct cc {
    const char* what;
    std::string in;
    const char* key;
    const char* line;  // the blank line, or null
    bool kept;         // output, TEMP0 and TEMP1 kept
  };
  const std::vector<cc> cases = {
      {"blanks unified", "A\x81\xAD\r\n\x88\x9F", "Y",
       "0x8140以外の全角空白文字を0x8140に統一変換しました.", true},
      {"no blank found", "A\r\n\x88\x9F", "RET", "0x8140以外の全角空白文字を検出しませんでした.",
       false},
      {"blanks not unified", "A\x81\xAD\r\n", "ESC", nullptr, false},
      {"malformed pairs only", "A\x81\x0A\x9F\x20", "N", nullptr, false},
      {"empty text", "", "Y", "0x8140以外の全角空白文字を検出しませんでした.", false},
  };
  for (const cc& c : cases) {
    SCOPED_TRACE(c.what);
    cleardir();
    put("t.txt", c.in);
    auto r = gantrix({"t.txt"}, std::string(c.key) + " F10");
    EXPECT_EQ(r.status, 0);
    const auto& end = lastscreen(r);
    EXPECT_TRUE(
        end.contains("共通コードのみでできているテキストです.これ以上の変換は必要有りません."));
    EXPECT_TRUE(end.contains("Convert End"));
    if (c.line) {
      EXPECT_TRUE(end.contains(c.line));
    }
    EXPECT_FALSE(shows(r, "選択してください.(1 or 2 or 3 or 4)?"));
    EXPECT_EQ(exists("t.qd"), c.kept);
    EXPECT_EQ(exists("temp0.tmp"), c.kept);
    EXPECT_EQ(exists("temp1.tmp"), c.kept);
    EXPECT_FALSE(exists("temp2.tmp"));
    if (c.kept) {
      EXPECT_EQ(read("t.qd"), "A\x81\x40\r\n\x88\x9F");
    }
  }
}

TEST_F(GantrixRun, LastLoneLeadByteIsDropped) {
  put("t.txt", "\xED\x40\x88");
  gantrix({"t.txt"}, "N 1 F10");
  EXPECT_EQ(read("temp0.tmp"), "\xED\x40");
  EXPECT_EQ(read("temp1.tmp"), "\xED\x40");
  EXPECT_EQ(read("t.qd"), "\xFA\x5C");
}

TEST_F(GantrixRun, CtrlZ) {
  put("a.txt", "\xED\x40\x1A");  // the last byte: accepted
  auto r = gantrix({"a.txt"}, "N 1 F10");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read("a.qd"), "\xFA\x5C\x1A");

  put("b.txt", "AB\x81\xAD\x1A\r\n");  // not a text file
  r = gantrix({"b.txt"}, "Y RET");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(lastscreen(r).contains("引数１にﾃｷｽﾄﾌｧｲﾙを指定してください."));
  EXPECT_FALSE(exists("b.qd"));
  EXPECT_FALSE(exists("temp2.tmp"));
  EXPECT_EQ(read("temp0.tmp"), "AB" + B + "\x81\xAD" + N);
  EXPECT_EQ(read("temp1.tmp"), "AB\x81\x40");
  EXPECT_EQ(read("b.txt"), "AB\x81\xAD\x1A\r\n");
}

TEST_F(GantrixRun, NotATextFileKeepsAnExistingOutput) {
  put("b.txt", "\x1A\x1A");
  put("b.qd", "OLD");
  auto r = gantrix({"b.txt"}, "Y Y RET");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(read("b.qd"), "OLD");
}

TEST_F(GantrixRun, OverwritePrompt) {
  put("t.txt", "\xED\x40");
  put("t.qd", "OLD");
  // ESC and other keys are ignored; N is the usage screen and leaves the file alone.
  auto r = gantrix({"t.txt"}, "ESC x N RET");
  EXPECT_TRUE(usage(r));
  EXPECT_EQ(read("t.qd"), "OLD");
  EXPECT_FALSE(exists("temp0.tmp"));
  // The path in front of the question, centred together on row 8, in yellow.
  const auto& prompt = r.frames[0];
  std::string line = "t.qdこのファイルは既に存在します.上書きしますか(Y(RET) or N)?";
  size_t col = prompt.row(8).find(line);
  ASSERT_NE(col, std::string::npos) << prompt.row(8);
  EXPECT_EQ(col, size_t((80 - 61) / 2));
  EXPECT_EQ(prompt.attr(int(col) + 1, 8), 0x0E);

  r = gantrix({"t.txt"}, "y N 1 F10");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read("t.qd"), "\xFA\x5C");
}

TEST_F(GantrixRun, AnExistingOutputStaysUntilItIsWritten) {
  put("t.txt", "plain text\r\n");
  put("t.qd", "OLD");
  auto r = gantrix({"t.txt"}, "Y N F10");  // common codes: nothing to write
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read("t.qd"), "OLD");
  put("t.txt", "\xED\x40");
  gantrix({"t.txt"}, "Y N 4 F10");  // key 4 without blanks
  EXPECT_EQ(read("t.qd"), "OLD");
  put("t.txt", "A");
  gantrix({"t.txt"}, "Y N 4 F10");
  EXPECT_EQ(read("t.qd"), "OLD");
}

TEST_F(GantrixRun, OutputArgumentAndWorkDirectory) {
  mkdir("work");
  mkdir("out");
  put("t.txt", "\xED\x40");
  EXPECT_EQ(gantrix({"t.txt", "out\\conv.txt", "work"}, "N 1 F10").status, 0);
  EXPECT_EQ(read("out/conv.txt"), "\xFA\x5C");
  for (const char* name : {"temp0.tmp", "temp1.tmp", "temp2.tmp"}) {
    EXPECT_TRUE(fs::exists(path("work/") + name)) << name;
    EXPECT_FALSE(exists(name)) << name;
  }
  // Return deletes the work files where they are.
  gantrix({"t.txt", "c2.txt", "work\\"}, "N 1 RET");
  EXPECT_TRUE(fs::is_empty(path("work")));
  EXPECT_TRUE(exists("c2.txt"));
  // An empty argument 3 is the current directory; a fourth argument drops the third.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"t.txt", "c3.txt", ""},
        std::vector<std::string>{"t.txt", "c3.txt", "work", "more"}}) {
    fs::remove(path("c3.txt"));
    EXPECT_EQ(gantrix(args, "N 1 F10").status, 0);
    EXPECT_EQ(read("c3.txt"), "\xFA\x5C");
    EXPECT_TRUE(exists("temp2.tmp"));
    EXPECT_TRUE(fs::is_empty(path("work")));
    fs::remove(path("temp2.tmp"));
  }
}

TEST_F(GantrixRun, DerivedOutputNameInTheCurrentDirectory) {
  mkdir("d/MY.DIR");
  put("d/MY.DIR/README", "\xED\x40");
  Options opt;
  opt.env["DOSCON_DRIVE_D"] = path("d");
  EXPECT_EQ(gantrix({"D:\\MY.DIR\\README"}, "N 1 F10", opt).status, 0);
  EXPECT_EQ(read("README.qd"), "\xFA\x5C");
  put("x.txt", "\xED\x40");
  gantrix({"./x.txt"}, "N 1 F10");
  EXPECT_EQ(read("x.qd"), "\xFA\x5C");
}

// --- Refusals: the usage screen, nothing written and nothing lost ---

TEST_F(GantrixRun, UsageScreen) {
  auto r = gantrix({}, "RET");
  ASSERT_TRUE(usage(r));
  const auto& f = lastscreen(r);
  EXPECT_EQ(f.row(8).find("次の書式に従って入力してください."), size_t((80 - 33) / 2));
  // Nine lines of 70 bytes in one column from column 6: yellow, white, red.
  EXPECT_EQ(f.row(9).find("GANTRIX.EXE  引数１  引数２  引数３"), 5u);
  EXPECT_EQ(f.attr(6, 9), 0x0E);
  EXPECT_EQ(f.raw(6, 10, 70),
            tosjis("引数１:オリジナルファイルのパス名を含むファイル名     例:A:\\TEST.TXT  "));
  EXPECT_EQ(f.attr(6, 10), 0x0F);
  EXPECT_EQ(
      f.row(17).find("TEMP0.TMP,TEMP1.TMP,TEMP2.TMPと同名ファイルがある時は書き換えられます."), 5u);
  EXPECT_EQ(f.attr(6, 17), 0x0C);
  EXPECT_NE(f.row(18).find("再度実行してください."), std::string::npos);
  EXPECT_EQ(f.attr(f.row(18).find_first_not_of(' ') + 1, 18), 0xC0);
  EXPECT_TRUE(fs::is_empty(work));
}

TEST_F(GantrixRun, BadCommandLines) {
  put("in.txt", "\xED\x40");
  mkdir("sub");
  fs::create_hard_link(path("in.txt"), path("hard.txt"));
  fs::create_symlink(path("in.txt"), path("soft.txt"));
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  const std::string p80 = std::string(76, 'p') + ".txt", p79 = std::string(75, 'p') + ".txt";
  struct bc {
    const char* what;
    std::vector<std::string> args;
  };
  const std::vector<bc> cases = {
      {"missing input", {"none.txt"}},
      {"directory as input", {"sub"}},
      {"device as input", {"/dev/null", "out.txt"}},
      {"FIFO as input", {"fifo", "out.txt"}},
      {"output is the input", {"in.txt", "in.txt"}},
      {"output is the input in other case", {"in.txt", "IN.TXT"}},
      {"output is the input by another path", {"in.txt", ".\\sub\\..\\in.txt"}},
      {"output is a hard link of the input", {"in.txt", "hard.txt"}},
      {"output is a symbolic link to the input", {"in.txt", "soft.txt"}},
      {"output is a directory", {"in.txt", "sub"}},
      {"output cannot be created", {"in.txt", "none\\out.txt"}},
      {"input longer than 79 bytes", {p80}},
      {"output longer than 79 bytes", {"in.txt", p80}},
      {"derived output longer than 79 bytes", {std::string(77, 'q')}},
      {"work path longer than 79 bytes", {"in.txt", "out.txt", std::string(70, 'w')}},
  };
  put(p80, "x");
  put(std::string(77, 'q'), "x");
  for (const bc& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = gantrix(c.args, "RET RET");
    EXPECT_TRUE(usage(r));
    EXPECT_EQ(read("in.txt"), "\xED\x40");
    for (const char* name : {"out.txt", "temp0.tmp", "temp1.tmp", "temp2.tmp"})
      EXPECT_FALSE(exists(name)) << name;
  }
  EXPECT_TRUE(fs::is_directory(path("sub")));
  // A work file that cannot be made: the output was made before it and stays, empty.
  EXPECT_TRUE(usage(gantrix({"in.txt", "out.txt", "none"}, "RET")));
  EXPECT_EQ(read("out.txt"), "");
  fs::remove(path("out.txt"));
  // 79 bytes fit.
  put(p79, "\xED\x40");
  EXPECT_EQ(gantrix({p79, "out.txt"}, "N 1 F10").status, 0);
  EXPECT_EQ(read("out.txt"), "\xFA\x5C");
}

TEST_F(GantrixRun, AWorkFileIsTheInputOrTheOutput) {
  // The input as a work file: "wb+" would have emptied it.
  put("temp1.tmp", "\xED\x40");
  auto r = gantrix({"temp1.tmp", "out.txt"}, "RET");
  EXPECT_TRUE(usage(r));
  EXPECT_EQ(read("temp1.tmp"), "\xED\x40");
  EXPECT_FALSE(exists("out.txt"));
  fs::remove(path("temp1.tmp"));

  // The output as a work file, existing or made by this run.
  put("in.txt", "\xED\x40");
  put("TEMP2.TMP", "KEEP");
  r = gantrix({"in.txt", "TEMP2.TMP"}, "RET");
  EXPECT_TRUE(usage(r));
  EXPECT_EQ(read("TEMP2.TMP"), "KEEP");
  fs::remove(path("TEMP2.TMP"));
  r = gantrix({"in.txt", "temp0.tmp"}, "RET");
  EXPECT_TRUE(usage(r));
  EXPECT_FALSE(exists("temp0.tmp"));

  // A work file under another name in the work directory.
  mkdir("w");
  fs::create_hard_link(path("in.txt"), path("w/temp2.tmp"));
  r = gantrix({"in.txt", "out.txt", "w"}, "RET");
  EXPECT_TRUE(usage(r));
  EXPECT_EQ(read("in.txt"), "\xED\x40");
}

TEST_F(GantrixRun, WorkFilesAreNeverOpenedThroughALink) {
  put("in.txt", "\xED\x40");
  put("precious", "PRECIOUS");
  fs::create_symlink(path("precious"), path("temp0.tmp"));
  auto r = gantrix({"in.txt"}, "RET");
  EXPECT_TRUE(usage(r));
  EXPECT_EQ(read("precious"), "PRECIOUS");
  // The output was made before the work files: it stays, empty.
  EXPECT_EQ(read("in.qd"), "");
}

TEST_F(GantrixRun, FullDiskEndsWithAWriteErrorAndRemovesTheUnfinished) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  put("in.txt", "\xED\x40\x81\xAD");
  // The conversion, and the copy of TEMP1 on the common-codes path.
  for (const char* keys : {"Y Y 1 RET", "Y Y 4 RET"}) {
    SCOPED_TRACE(keys);
    auto r = gantrix({"in.txt", "/dev/full"}, keys);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(lastscreen(r).contains("/dev/fullの書き込みエラーが発生しました."));
    EXPECT_FALSE(exists("temp2.tmp"));
    EXPECT_TRUE(fs::exists("/dev/full"));  // a device is never removed
  }
  put("blank.txt", "A\x81\xAD");
  auto r = gantrix({"blank.txt", "/dev/full"}, "Y Y RET");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(lastscreen(r).contains("/dev/fullの書き込みエラーが発生しました."));
  EXPECT_TRUE(fs::exists("/dev/full"));
}

// --- The end screen ---

TEST_F(GantrixRun, EndScreenShowsEachFile) {
  put("t.txt", "A\x81\xAD\xED\x40\r\n");
  put("GANTRIX.DOC", tosjis("説明書の一行目\r\n"));
  auto r = gantrix({"t.txt"}, "Y 1 F1 ESC F3 ESC F4 ESC F5 ESC F6 ESC F7 ESC F10");
  EXPECT_EQ(r.status, 0);
  const auto& end = framewith(r, "Convert End");
  EXPECT_EQ(end.row(1).find("1説明   2終了   3前file 4TEMP0  5TEMP1  6TEMP2  7後file"), 0u);
  // Each view in turn, and the end screen back after it.
  auto views = [&](const std::string& path) -> const Frame* {
    for (const auto& f : r.frames)
      if (f.row(25).find(path) != std::string::npos) return &f;
    return nullptr;
  };
  const auto* doc = views("GANTRIX.DOC");
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->contains("説明書の一行目"));
  ASSERT_NE(views("t.txt"), nullptr);
  const auto* temp0 = views("temp0.tmp");
  ASSERT_NE(temp0, nullptr);
  EXPECT_EQ(temp0->attr(2, 2), 0xC0);  // the blank code in blinking black on red
  const auto* temp2 = views("temp2.tmp");
  ASSERT_NE(temp2, nullptr);
  EXPECT_EQ(temp2->attr(4, 2), 0x0C);  // the converted kanji in red
  EXPECT_NE(views("t.qd"), nullptr);
  EXPECT_TRUE(lastscreen(r).contains("Convert End"));
  EXPECT_TRUE(exists("temp0.tmp") && exists("temp1.tmp") && exists("temp2.tmp"));
}

TEST_F(GantrixRun, EndKeysDeleteOnlyTheWorkFilesThatExist) {
  put("t.txt", "\xED\x40");
  for (const char* key : {"F2", "RET", "ESC"}) {
    SCOPED_TRACE(key);
    auto r = gantrix({"t.txt", "o.txt"}, std::string("N 1 ") + key);
    EXPECT_EQ(r.status, 0);
    for (const char* name : {"temp0.tmp", "temp1.tmp", "temp2.tmp"}) EXPECT_FALSE(exists(name));
    EXPECT_EQ(read("o.txt"), "\xFA\x5C");
    EXPECT_EQ(read("t.txt"), "\xED\x40");
    fs::remove(path("o.txt"));
  }
  // On the common-codes path the work files are gone already; the keys still work.
  put("c.txt", "abc");
  auto r = gantrix({"c.txt"}, "N F4 ESC RET");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(
      shows(r, "temp0.tmp:このファイルが指定ディレクトリに無いかもしくはオープンできません."));
}

// --- The demo: its document and its PC-98 sample ---

class GantrixDemo : public GantrixRun {
 protected:
  void SetUp() override {
    GantrixRun::SetUp();
    for (const char* name : {"GANTRIX.DOC", "PC98.TXT"})
      fs::copy_file(std::string(SUITE_SOURCE_DIR) + "/demo/" + name, path(name));
  }
  // The counters on the counts screen of a run over name (no conversion).
  std::vector<std::string> counters(const std::string& name) {
    auto r = gantrix({name, "count.out"}, "N 4 F10");
    fs::remove(path("count.out"));
    std::vector<std::string> rows;
    const auto& f = framewith(r, "選択してください.(1 or 2 or 3 or 4)?");
    for (int row = 7; row <= 11; ++row) rows.push_back(f.row(row));
    return rows;
  }
};

TEST_F(GantrixDemo, DocumentIsShiftJisTextThatTheViewerShowsLineForLine) {
  std::string doc = read("GANTRIX.DOC");
  ASSERT_GT(doc.size(), 1000u);
  size_t start = 0;
  while (start < doc.size()) {
    size_t end = doc.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    std::string line = doc.substr(start, end - start);
    EXPECT_LE(line.size(), 79u) << toutf8(line);
    std::string utf8;
    EXPECT_TRUE(plat::sjistoutf8(line, utf8)) << start;
    EXPECT_EQ(line.find_first_of("\r\n\x1a\t"), std::string::npos) << toutf8(line);
    start = end + 2;
  }
  auto r = gantrix({"PC98.TXT"}, "N 1 F1 ESC F10");
  EXPECT_TRUE(shows(r, "ＧＡＮＴＲＩＸ  テキストコード変換プログラム"));
}

TEST_F(GantrixDemo, PC98TextForDosvAndBack) {
  auto before = counters("PC98.TXT");
  EXPECT_NE(before[0].find("IBM DOS/Vで表示できない文字数   =    "), std::string::npos);
  EXPECT_EQ(before[0].find("=     0"), std::string::npos) << before[0];

  EXPECT_EQ(gantrix({"PC98.TXT", "dosv.txt"}, "Y 1 F10").status, 0);
  auto dosv = counters("dosv.txt");
  EXPECT_NE(dosv[0].find("=     0"), std::string::npos) << dosv[0];  // IBM DOS/V shows all
  EXPECT_NE(dosv[3].find("=     0"), std::string::npos) << dosv[3];  // and so does Windows
  // Every code of the copy is a CP932 character.
  std::string utf8;
  EXPECT_TRUE(plat::sjistoutf8(read("dosv.txt"), utf8));

  EXPECT_EQ(gantrix({"dosv.txt", "back.txt"}, "N 2 F10").status, 0);
  auto back = counters("back.txt");
  EXPECT_NE(back[1].find("=     0"), std::string::npos) << back[1];  // 98 MS-DOS shows all
  // The kanji moved to IBM codes are back at their NEC-selected codes.
  EXPECT_NE(read("back.txt").find("\xEE\xE0"), std::string::npos);
  EXPECT_NE(read("back.txt").find("\xED\x95"), std::string::npos);
}

}  // namespace
