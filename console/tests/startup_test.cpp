// Start-up, the message screens and the printer stream.
#include "console/tests/consoletest.h"

TEST_F(ConsoleTest, FatalScreensDrawBeforeTheKeyAndExitWithFailure) {
  start("SPACE", "80x25", framefile());
  EXPECT_EQ(ends([] { fatalreaderror("except1.txt"); }), 1);
  auto shown = frames();
  ASSERT_GE(shown.size(), 1u);
  // The first frame is the message waiting for its key; the end of the program may add another
  // after it.
  const auto& f = shown.front();
  // 11 bytes of name and 31 of message make 42, so the margin is (80 - 42) / 2 = 19 and the text
  // starts at column 20. Column 19 keeps the normal colour, which shows that the margin is not
  // part of the band.
  EXPECT_EQ(f.raw(20, 8, 42), "except1.txt" + std::string("の読み出しエラーが発生しました."_sj));
  EXPECT_EQ(f.attr(20, 8), 0xC0);
  EXPECT_EQ(f.attr(19, 8), 0x0F);
  std::string prompt = keyprompt;
  EXPECT_TRUE(f.contains("何かのキーを押して下さい."));
  EXPECT_EQ(f.raw((80 - int(prompt.size())) / 2 + 1, 9, int(prompt.size())), prompt);
}

TEST_F(ConsoleTest, FatalMessageIsCentredOnTheLinesBelowTheCursor) {
  int status = fatal(
      [] {
        initconsole();
        // The row set here decides where the message lands: the text goes to row 6 and the prompt
        // to row 7.
        locate(1, 5);
        fatalmessage("buff:領域確保ができません"_sj);
      },
      "80x25");
  auto frames = this->frames();
  EXPECT_EQ(status, 1);
  ASSERT_GE(frames.size(), 1u);
  const auto& f = frames.front();
  std::string msg = "buff:領域確保ができません"_sj;
  ASSERT_EQ(msg.size(), 25u);
  // Message and prompt are both 25 bytes long, so both get a margin of 27 and start at column 28.
  EXPECT_EQ(f.raw(28, 6, 25), msg);
  EXPECT_EQ(f.attr(28, 6), 0xC0);
  EXPECT_EQ(f.attr(27, 6), 0x0F);
  EXPECT_EQ(f.raw(28, 7, 25), std::string(keyprompt));
  EXPECT_EQ(f.attr(28, 7), 0xC0);
}

TEST_F(ConsoleTest, FileMissingBlockWiderThanTheScreenStartsAtColumnOne) {
  // 60 single-byte cells leave 20 on the row, room for exactly ten double-byte characters, so the
  // wrap at column 80 splits none. The other 45 bytes go to row 9, which moves the prompt to row
  // 10.
  std::string path(60, 'p');
  int status = fatal(
      [&] {
        initconsole();
        fatalfilemissing(path.c_str());
      },
      "80x25");
  auto frames = this->frames();
  EXPECT_EQ(status, 1);
  ASSERT_GE(frames.size(), 1u);
  const auto& f = frames.front();
  std::string block =
      path + std::string("このファイルが指定ディレクトリに無いかもしくはオープンできません."_sj);
  ASSERT_EQ(block.size(), 125u);
  EXPECT_EQ(f.raw(1, 8, 80), block.substr(0, 80));
  EXPECT_EQ(f.raw(1, 9, 45), block.substr(80));
  EXPECT_EQ(f.attr(1, 8), 0xC0);
  EXPECT_EQ(f.raw(28, 10, 25), std::string(keyprompt));
}

TEST_F(ConsoleTest, VideoModeMessageHasNoMargin) {
  // 39 columns is one short of the 40 that initconsole accepts, so the callback needs no call
  // after it to end in the message.
  int status = fatal([] { initconsole(); }, "39x25");
  auto frames = this->frames();
  EXPECT_EQ(status, 1);
  ASSERT_GE(frames.size(), 1u);
  const auto& f = frames.front();
  // From column 1 of the line below the cursor; the character that would start in the last
  // column goes to the next row.
  EXPECT_EQ(f.raw(1, 2, 14), std::string("ビデオモードを"_sj));
  EXPECT_EQ(f.raw(1, 3, 2), std::string("し"_sj));
  // The double-byte character needs two cells and only column 39 is left, so that cell stays
  // blank.
  EXPECT_EQ(f.raw(39, 2, 1), " ");
  EXPECT_EQ(f.attr(1, 2), 0xC0);
  // The prompt has no margin either; centred in 39 columns it would start at column 8.
  EXPECT_EQ(f.raw(1, 4, 25), std::string(keyprompt));
}

TEST_F(ConsoleTest, FileMissingNoticeRestoresScreenAndCursor) {
  start("SPACE");
  locate(1, 4);
  conputs("keep me");
  // The cursor is parked away from both the text and the notice, so only a real restore can bring
  // it back to (7, 11).
  locate(7, 11);
  notifyfilemissing("pivar.exe");
  EXPECT_EQ(cells(1, 4, 7), "keep me");
  EXPECT_EQ(cursorx(), 7);
  EXPECT_EQ(cursory(), 11);
}

TEST_F(ConsoleTest, FileMissingNoticeStartsAtColumnThree) {
  start("SPACE", "80x25", framefile());
  notifyfilemissing("pivar.exe");
  auto frames = this->frames();
  ASSERT_EQ(frames.size(), 1u);
  std::string line =
      "pivar.exe:" +
      std::string("このファイルが指定ディレクトリに無いかもしくはオープンできません."_sj);
  EXPECT_EQ(line.size(), 75u);
  // 75 bytes leave a margin of (80 - 75) / 2 = 2, hence column 3.
  EXPECT_EQ(frames[0].raw(3, 8, 75), line);
  EXPECT_EQ(frames[0].attr(3, 8), 0xC0);
  // The line feed after the text, then the prompt centred on the line below that.
  EXPECT_EQ(frames[0].raw(28, 10, 25), std::string(keyprompt));
  // The notice's prompt is in the normal colour, while fatalmessage draws its prompt in the band
  // of the message.
  EXPECT_EQ(frames[0].attr(28, 10), 0x0F);
  EXPECT_EQ(frames[0].row(9).find_first_not_of(' '), std::string::npos);
}

TEST_F(ConsoleTest, TooSmallScreenGetsTheVideoModeMessage) {
  EXPECT_EQ(fatal([] { initconsole(); }, "39x25"), 1);
  std::string all = headlesstest::readfile(framefile());
  // The searched part is 34 cells wide and fits the first 39-column row. A longer piece could be
  // broken by the wrap and not be found.
  EXPECT_NE(all.find("ビデオモードを03hか70hに切り替えて"), std::string::npos);
}

// Gives each printer test an output file and a status file in its own directory, named to the
// console through the environment. A test writes the status before openprinter, which looks at it
// on every call, so one test can take the printer through several states.
class PrinterTest : public ConsoleTest {
 protected:
  std::string prn, status;
  void SetUp() override {
    ConsoleTest::SetUp();
    prn = dir + "/prn";
    status = dir + "/status";
    setenv("DOSCON_PRN", prn.c_str(), 1);
    setenv("DOSCON_PRN_STATUS", status.c_str(), 1);
  }
  void setstatus(const char* hex) { headlesstest::writefile(status, hex); }
};

TEST_F(PrinterTest, TabsAndLineEndsGoOutAsTheDeviceWantsThem) {
  start();
  setstatus("90");
  openprinter();
  ASSERT_NE(printerstream, nullptr);
  EXPECT_EQ(printeroff, 0);
  // A blank goes out before the tab, and the line feed becomes CR LF. The file is read only after
  // prnclose, when the stream has been closed.
  prnputs("A\tB\n");
  prnformfeed();
  prnclose();
  EXPECT_EQ(printerstream, nullptr);
  EXPECT_EQ(headlesstest::readfile(prn), "A \tB\r\n\x0c");
}

TEST_F(PrinterTest, StatusTableDecidesWhetherToPrint) {
  start();
  setstatus("10");  // busy without error: unchanged, 1 at the start
  openprinter();
  EXPECT_EQ(printeroff, 1);
  EXPECT_EQ(printerstream, nullptr);
  setstatus("90");
  openprinter();
  prnputs("one\n");
  prnclose();
  // With the previous test of this status the flag was 1 and stayed 1; now it is 0 and stays 0.
  // Together they show that the status leaves the flag alone.
  setstatus("10");  // busy again: keeps the previous call's 0
  openprinter();
  EXPECT_EQ(printeroff, 0);
  prnclose();
  setstatus("88");  // switched off before the second printout
  openprinter();
  EXPECT_EQ(printeroff, 1);
  // With the printer off there is no stream, and the text is dropped without an error, so callers
  // need not check printeroff before they print.
  prnputs("two\n");
  prnclose();
  EXPECT_EQ(headlesstest::readfile(prn), "one\r\n");
}

TEST_F(PrinterTest, BusyWithErrorInitialisesThePortAndReadsAgain) {
  start();
  setstatus("90");
  openprinter();
  prnputs("one\n");
  prnclose();
  EXPECT_EQ(printeroff, 0);
  // The flag is 0 from the first printout, so a 1 afterwards can only come from this call. The
  // status file does not change, so the second reading gives 18 again.
  setstatus("18");  // still busy with an error after the initialisation: off, not unchanged
  openprinter();
  EXPECT_EQ(printeroff, 1);
  EXPECT_EQ(printerstream, nullptr);
  prnputs("two\n");
  EXPECT_EQ(headlesstest::readfile(prn), "one\r\n");
}

TEST_F(PrinterTest, NoPrinterSettingMeansNoPrinter) {
  // SetUp has set both variables, so they have to be taken away again here.
  unsetenv("DOSCON_PRN");
  unsetenv("DOSCON_PRN_STATUS");
  start();
  openprinter();
  EXPECT_EQ(printeroff, 1);
  EXPECT_EQ(printerstream, nullptr);
}

TEST_F(PrinterTest, UnwritablePrinterGivesTheNoticeAndTurnsThePrinterOff) {
  // The status will say 90, so it is the opening of the file that fails, for want of its
  // directory.
  setenv("DOSCON_PRN", (dir + "/no/such/dir/prn").c_str(), 1);
  start("SPACE", "80x25", framefile());
  setstatus("90");
  locate(1, 4);
  conputs("behind");
  openprinter();
  EXPECT_EQ(printeroff, 1);
  EXPECT_EQ(printerstream, nullptr);
  EXPECT_EQ(cells(1, 4, 6), "behind");
  auto frames = this->frames();
  ASSERT_EQ(frames.size(), 1u);  // the notice, while its key is awaited
  const auto& f = frames[0];
  // Three blanks and 18 letters are centred as one text of 21, giving column 30. The band is
  // checked at column 33, where the words begin.
  EXPECT_EQ(f.raw(30, 8, 21), "   Can't open printer");
  EXPECT_EQ(f.attr(33, 8), 0xC0);
  EXPECT_EQ(f.raw(28, 10, 25), std::string(keyprompt));
  EXPECT_EQ(f.attr(28, 10), 0x0F);
  EXPECT_EQ(f.row(4).find("behind"), std::string::npos);  // drawn on a cleared screen
}

TEST_F(PrinterTest, FailedPrinterCommandGivesTheNoticeWhenThePrintoutEnds) {
  std::string screen = dir + "/frames";
  start("SPACE", "80x25", screen);
  setstatus("90");
  // The command reads all its input before it fails, so opening and printing succeed and the
  // failure shows only when prnclose collects the exit status. The variable is set after start,
  // which works because it is read when the printer is opened.
  setenv("DOSCON_PRN", "|sh -c 'cat >/dev/null; exit 2'", 1);
  locate(1, 4);
  conputs("behind");
  locate(7, 5);
  openprinter();
  ASSERT_NE(printerstream, nullptr);
  prnputs("a printout\n");
  testing::internal::CaptureStderr();
  prnclose();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("ended with exit status 2; the printout is lost"), std::string::npos) << said;
  EXPECT_EQ(printerstream, nullptr);
  EXPECT_EQ(printeroff, 1);
  auto frames = headlesstest::parseframes(headlesstest::readfile(screen));
  ASSERT_EQ(frames.size(), 1u);  // the notice, while its key is awaited
  EXPECT_EQ(frames[0].raw(30, 8, 21), "   Can't open printer");
  EXPECT_EQ(frames[0].attr(33, 8), 0xC0);
  EXPECT_EQ(frames[0].raw(28, 10, 25), std::string(keyprompt));
  // Frame 0 holds the notice, while cells reads the live screen after prnclose has restored it.
  EXPECT_EQ(cells(1, 4, 6), "behind");  // the screen and the cursor come back
  EXPECT_EQ(cursorx(), 7);
  EXPECT_EQ(cursory(), 5);

  // A command that takes its jobs shows nothing; each printout and each page feed is one job.
  std::string jobs = dir + "/jobs";
  // Each run of the command appends its input and then "end", so the file shows where one job
  // stops and the next begins.
  setenv("DOSCON_PRN", ("|sh -c \"cat >> '" + jobs + "'; echo end >> '" + jobs + "'\"").c_str(), 1);
  for (int k = 0; k < 2; ++k) {
    // The status is still 90, so opening again recovers from the failed printout.
    openprinter();
    ASSERT_NE(printerstream, nullptr);
    if (k == 0)
      prnputs("one\n");
    else
      prnformfeed();
    prnclose();
  }
  // A command receives plain line feeds, where the printer file above got CR LF.
  EXPECT_EQ(headlesstest::readfile(jobs), "one\nend\n\fend\n");
  // Still the one frame of the failed job: the two good jobs showed no notice and waited for no
  // key.
  EXPECT_EQ(headlesstest::parseframes(headlesstest::readfile(screen)).size(), 1u);
}
