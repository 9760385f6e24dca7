// GANTRIX's file layer in process: a read or write failure on any stream ends with the message
// naming the file and removes only what holds this run's unfinished work.
#include <gtest/gtest.h>

#include <string>

#include "codeconv/gantrix.h"
#include "console/tests/consoletest.h"
#include "platform/dosfs.h"

using namespace gantrix;

namespace {

class GantrixFiles : public InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    resetgantrix();
  }
  void TearDown() override {
    plat::dosfcloseall();
    resetgantrix();
    InProcessTest::TearDown();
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
  // Runs f, which must end the program through a fatal screen; returns that screen's text.
  template <class F>
  std::string fatalscreen(F f) {
    int status = ends(f);
    if (status == -1)
      ADD_FAILURE() << "the program went on";
    else
      EXPECT_EQ(status, 1);
    auto shown = frames();
    std::string text;
    if (!shown.empty())
      for (const std::string& row : shown.front().text) text += row + "\n";
    return text;
  }
};

TEST_F(GantrixFiles, InputReadErrorRemovesTheOutputThisRunMade) {
  start("RET");  // one key for the fatal screen's wait
  put("in.txt", "\xED\x40");
  openall("ab", "wb+");  // the input stream cannot be read
  std::string screen = fatalscreen([] { blankpass(); });
  EXPECT_NE(screen.find("in.txtの読み出しエラーが発生しました."), std::string::npos) << screen;
  EXPECT_FALSE(exists("out.qd"));
  EXPECT_FALSE(exists("temp2.tmp"));
  EXPECT_EQ(read("in.txt"), "\xED\x40");
}

TEST_F(GantrixFiles, WorkFileWriteErrorKeepsAnExistingOutput) {
  start("RET");  // one key for the fatal screen's wait
  put("in.txt", "\xED\x40");
  put("out.qd", "OLD");
  put("temp0.tmp", "");
  openall("rb", "wb+", "rb");  // TEMP0 cannot be written
  std::string screen = fatalscreen([] { blankpass(); });
  EXPECT_NE(screen.find("temp0.tmpの書き込みエラーが発生しました."), std::string::npos) << screen;
  EXPECT_EQ(read("out.qd"), "OLD");  // not this run's yet
  EXPECT_FALSE(exists("temp2.tmp"));
}

TEST_F(GantrixFiles, Temp1ReadErrorRemovesTheEmptiedOutput) {
  start("RET");  // one key for the fatal screen's wait
  put("in.txt", "\xED\x40");
  put("out.qd", "OLD");
  openall("rb", "ab");  // TEMP1 cannot be read back
  std::string screen = fatalscreen([] { convertdosv(); });
  EXPECT_NE(screen.find("temp1.tmpの読み出しエラーが発生しました."), std::string::npos) << screen;
  EXPECT_FALSE(exists("out.qd"));  // emptied for this run: incomplete
  EXPECT_FALSE(exists("temp2.tmp"));
}

}  // namespace
