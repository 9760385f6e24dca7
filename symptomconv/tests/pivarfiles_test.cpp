// PIVAR's files in process: cini.dir of every length and shape, the output and T1 paths, and
// the ends of failed writes (a full device under the output or a work file), which must never
// reach the success screen and must not leave half a symptom file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "console/tests/consoletest.h"
#include "platform/dosfs.h"
#include "symptomconv/pivar.h"

namespace {

namespace fs = std::filesystem;
using headlesstest::record;

class PivarFiles : public InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    pivar::resetsettings();
    pivar::resetfilelist();
    pivar::resetconversion();
  }
  void TearDown() override {
    plat::dosfcloseall();
    pivar::resetconversion();
    InProcessTest::TearDown();
  }
};

TEST_F(PivarFiles, SettingsOfEveryLength) {
  start();
  // Two records: the work and help directories stay empty, so their files are bare names.
  put("cini.dir", record("A\\") + record("B\\"));
  pivar::readsettings("cini.dir");
  EXPECT_EQ(pivar::cdir[pivar::SOURCEDIR], "A\\");
  EXPECT_EQ(pivar::cdir[pivar::CONVERTEDDIR], "B\\");
  EXPECT_EQ(pivar::cdir[pivar::TEMPDIR], "");
  EXPECT_EQ(pivar::cdir[pivar::HELPDIR], "");
  // Longer than 320 bytes: the first four records count.
  put("cini.dir", record("C\\") + record("D\\") + record("E\\") + record("F\\") + record("G\\"));
  pivar::readsettings("cini.dir");
  EXPECT_EQ(pivar::cdir[pivar::HELPDIR], "F\\");
  // A record without a NUL is its first 79 bytes.
  put("cini.dir", std::string(80, 'x') + record("D\\"));
  pivar::readsettings("cini.dir");
  EXPECT_EQ(pivar::cdir[pivar::SOURCEDIR], std::string(79, 'x'));
  EXPECT_EQ(pivar::cdir[pivar::CONVERTEDDIR], "D\\");
  // An empty file changes nothing.
  put("cini.dir", "");
  pivar::readsettings("cini.dir");
  EXPECT_EQ(pivar::cdir[pivar::CONVERTEDDIR], "D\\");
}

TEST_F(PivarFiles, SettingsThatCannotBeReadAreFatal) {
  mkdir("cini.dir");
  start("SPACE");
  EXPECT_EQ(ends([] { pivar::readsettings("cini.dir"); }), 1);
  EXPECT_TRUE(
      onscreen("cini.dirこのファイルが指定ディレクトリに無いかもしくはオープンできません."));
}

TEST_F(PivarFiles, ExtensionsAreReplacedInTheFileNamePartOnly) {
  struct {
    const char* path;
    const char* want;  // empty: no "." in the name
  } cases[] = {
      {"c:\\nolu\\kwt\\ABC.KWT", "c:\\nolu\\kwt\\ABC.QD"},
      {"A.B\\C.D.KWT", "A.B\\C.QD"},
      {"d:A.KWT", "d:A.QD"},
      {"A.B\\NAME", ""},
      {"", ""},
  };
  for (auto& c : cases) {
    std::string out;
    bool found = pivar::replaceextension(c.path, ".QD", out);
    EXPECT_EQ(found, *c.want != '\0') << c.path;
    if (found) {
      EXPECT_EQ(out, c.want);
    }
  }
  // 表 is 95 5C: its second byte is no separator.
  std::string kanji = tosjis("D\\表.X\\NAME.KWT");
  EXPECT_EQ(pivar::filenamepart(kanji), "NAME.KWT");
  EXPECT_EQ(pivar::filenamepart(tosjis("D\\表.KWT")), tosjis("表.KWT"));
}

// A conversion whose streams are set up by hand, the output or a work file on a full device.
class PivarWriteFailures : public PivarFiles {
 protected:
  FILE* temp(const std::string& name, const std::string& bytes) {
    FILE* f = plat::dosfopen(name, "wb+");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
  }
};

TEST_F(PivarWriteFailures, AFullOutputEndsWithItsNameAndLeavesNoHalfFile) {
  start("SPACE");
  pivar::conv.t2 = temp("TEMP.T2", std::string(100000, 'x') + "#a(b)");
  pivar::conv.t3 = temp("TEMP.T3", "");
  pivar::conv.t2path = "TEMP.T2";
  pivar::conv.t3path = "TEMP.T3";
  // The output is a link to the full device, so the name the message gives is the link's.
  fs::create_symlink("/dev/full", dir + "/OUT.QD");
  pivar::conv.outputpath = "OUT.QD";
  pivar::conv.output = plat::dosfopen("OUT.QD", "wb+");
  ASSERT_NE(pivar::conv.output, nullptr);
  EXPECT_EQ(ends([] { pivar::convertstage2(); }), 1);
  EXPECT_TRUE(onscreen("OUT.QDの書き込みエラーが発生しました."));
  EXPECT_FALSE(exists("OUT.QD"));
}

TEST_F(PivarWriteFailures, AFullWorkFileEndsStageOneWithItsName) {
  start("SPACE");
  pivar::conv.source = temp("A.KWT", std::string(200000, 'x'));
  pivar::conv.sourcepath = "A.KWT";
  pivar::conv.t1 = plat::dosfopen("/dev/full", "wb+");
  pivar::conv.t1path = "TEMP.T1";
  pivar::conv.t2 = temp("TEMP.T2", "");
  pivar::conv.t2path = "TEMP.T2";
  EXPECT_EQ(ends([] { pivar::convertstage1(); }), 1);
  EXPECT_TRUE(onscreen("TEMP.T1の書き込みエラーが発生しました."));
}

TEST_F(PivarWriteFailures, AFailedCloseOfTheOutputNeverReachesTheSuccessScreen) {
  start("SPACE");
  pivar::conv.outputpath = "OUT.QD";
  pivar::conv.output = plat::dosfopen("/dev/full", "wb+");
  ASSERT_NE(pivar::conv.output, nullptr);
  std::fputs("#a(B)\r\n", pivar::conv.output);  // held in the buffer until the close
  pivar::conv.outputemptied = true;
  EXPECT_EQ(ends([] { pivar::closeconversion(); }), 1);
  EXPECT_TRUE(onscreen("OUT.QDの書き込みエラーが発生しました."));
}

}  // namespace
