// GANTRIX's file layer in process: a read or write failure on any stream ends with the message
// naming the file and removes only what holds this run's unfinished work.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "codeconv/gantrix.h"
#include "console/tests/consoletest.h"
#include "platform/dosfs.h"

using namespace gantrix;
using headlesstest::readfile;
using headlesstest::writefile;

namespace {

class GantrixFiles : public ConsoleTest {
 protected:
  std::string oldcwd;
  void SetUp() override {
    ConsoleTest::SetUp();
    char* cwd = getcwd(nullptr, 0);
    oldcwd = cwd;
    std::free(cwd);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    resetgantrix();
  }
  void TearDown() override {
    plat::dosfcloseall();
    resetgantrix();
    ASSERT_EQ(chdir(oldcwd.c_str()), 0);
    ConsoleTest::TearDown();
  }
  bool exists(const std::string& name) const {
    return std::filesystem::exists(std::filesystem::symlink_status(dir + "/" + name));
  }
  // The five streams as a run opens them; mode names how each one is opened ("wb+" unless told).
  void openall(const char* inputmode, const char* temp1mode, const char* temp0mode = "wb+") {
    inputpath = "in.txt";
    outputpath = "out.qd";
    temp0path = "temp0.tmp";
    temp1path = "temp1.tmp";
    temp2path = "temp2.tmp";
    inputstream = plat::dosfopen(inputpath, inputmode);
    outputstream = plat::dosfopen(outputpath, "wb+", plat::DOSF_KEEP, &outputcreated);
    temp0stream = plat::dosfopen(temp0path, temp0mode);
    temp1stream = plat::dosfopen(temp1path, temp1mode);
    temp2stream = plat::dosfopen(temp2path, "wb+");
    ASSERT_TRUE(inputstream && outputstream && temp0stream && temp1stream && temp2stream);
  }
  // A console whose frames go to a file; one key for the fatal screen's wait.
  void startconsole() { start("RET", "80x25", dir + "/screen"); }
  // Runs f, which must end the program through a fatal screen; returns that screen's text.
  template <class F>
  std::string ends(F f) {
    try {
      f();
      ADD_FAILURE() << "the program went on";
    } catch (const ProgramEnd& e) {
      EXPECT_EQ(e.status, 1);
    }
    auto frames = headlesstest::parseframes(readfile(dir + "/screen"));
    std::string text;
    if (!frames.empty())
      for (const std::string& row : frames.front().text) text += row + "\n";
    return text;
  }
};

TEST_F(GantrixFiles, InputReadErrorRemovesTheOutputThisRunMade) {
  startconsole();
  writefile(dir + "/in.txt", "\xED\x40");
  openall("ab", "wb+");  // the input stream cannot be read
  std::string screen = ends([] { blankpass(); });
  EXPECT_NE(screen.find("in.txtの読み出しエラーが発生しました."), std::string::npos) << screen;
  EXPECT_FALSE(exists("out.qd"));
  EXPECT_FALSE(exists("temp2.tmp"));
  EXPECT_EQ(readfile(dir + "/in.txt"), "\xED\x40");
}

TEST_F(GantrixFiles, WorkFileWriteErrorKeepsAnExistingOutput) {
  startconsole();
  writefile(dir + "/in.txt", "\xED\x40");
  writefile(dir + "/out.qd", "OLD");
  writefile(dir + "/temp0.tmp", "");
  openall("rb", "wb+", "rb");  // TEMP0 cannot be written
  std::string screen = ends([] { blankpass(); });
  EXPECT_NE(screen.find("temp0.tmpの書き込みエラーが発生しました."), std::string::npos) << screen;
  EXPECT_EQ(readfile(dir + "/out.qd"), "OLD");  // not this run's yet
  EXPECT_FALSE(exists("temp2.tmp"));
}

TEST_F(GantrixFiles, Temp1ReadErrorRemovesTheEmptiedOutput) {
  startconsole();
  writefile(dir + "/in.txt", "\xED\x40");
  writefile(dir + "/out.qd", "OLD");
  openall("rb", "ab");  // TEMP1 cannot be read back
  std::string screen = ends([] { convertdosv(); });
  EXPECT_NE(screen.find("temp1.tmpの読み出しエラーが発生しました."), std::string::npos) << screen;
  EXPECT_FALSE(exists("out.qd"));  // emptied for this run: incomplete
  EXPECT_FALSE(exists("temp2.tmp"));
}

}  // namespace
