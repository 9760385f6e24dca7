// The settings records: what a read keeps of each record, short and long files, records
// without NUL, the file a write makes, and the old file kept whole when a write fails.
#include "common/dirrecord.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tests/testsupport.h"

namespace {

// Pads text with NUL to DIRRECORD bytes, the form a record has in the file; a longer text would be
// cut. record("A\\") is two characters and 78 NULs, so in two joined records the second starts at
// offset 80.
std::string record(const std::string& text) {
  std::string r = text;
  r.resize(common::DIRRECORD, '\0');
  return r;
}

// Takes the length from the array, not from a NUL, so the comparisons also see what stands behind
// the first NUL.
std::string bytesof(const common::dirrecord& r) {
  return std::string(r.data(), r.size());
}

// One read. The size of before is also the number of records asked for, and after must have as
// many entries.
struct ReadCase {
  const char* what;
  std::string file;
  std::vector<std::string> before;  // the records' bytes before the read (80 each)
  std::vector<std::string> after;
  // Records of which the file holds at least one byte, at most the number asked for: 81 bytes
  // reach 2, and 240 bytes read into two records also give 2.
  int reached;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase; a failure then shows the case's name instead of a dump of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.what;
}

class ReadRecords : public ::testing::TestWithParam<ReadCase> {
 protected:
  // Must be declared before dir: members are initialised in the order of declaration, and dir is
  // taken from tmp.
  testsupport::TempDir tmp{"dirrecord"};
  std::string dir = tmp.path();
};

TEST_P(ReadRecords, KeepTheirBytesUpToTheFirstNul) {
  const ReadCase& c = GetParam();
  testsupport::writefile(dir + "/set.dir", c.file);
  std::vector<common::dirrecord> records(c.before.size());
  for (size_t k = 0; k < records.size(); ++k) records[k] = common::makerecord(c.before[k]);
  // A value that no case expects, so the empty file's 0 counts as correct when the call really
  // stored it.
  int reached = -1;
  ASSERT_EQ(common::readdirrecords(dir + "/set.dir", records.data(), int(records.size()), &reached),
            common::recordresult::ok);
  EXPECT_EQ(reached, c.reached);
  for (size_t k = 0; k < records.size(); ++k)
    EXPECT_EQ(bytesof(records[k]), c.after[k]) << "record " << k;
}

// Text that shows through wherever a read stores nothing: 9 characters, then 71 NULs.
const std::string old = record("OLDVALUE\\");
// A record that held old after a read that stored the bytes of stored.
std::string over(const std::string& stored) {
  return stored + old.substr(stored.size());
}
// Built by count, because a string made from the literal "\0" would be empty. Adding it in over
// says that the read stores the terminating NUL too.
const std::string nul(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    DirRecord, ReadRecords,
    ::testing::Values(
        ReadCase{"two records",
                 record("SYM\\") + record("HLP\\"),
                 {old, old},
                 {over("SYM\\" + nul), over("HLP\\" + nul)},
                 2},
        ReadCase{"bytes after the NUL leave what the record held",
                 record("R\\" + nul + "junk"),
                 {old},
                 {over("R\\" + nul)},
                 1},
        ReadCase{"a record without NUL is its 80 bytes",
                 std::string(80, 'a') + record("H\\"),
                 {old, old},
                 {std::string(80, 'a'), over("H\\" + nul)},
                 2},
        ReadCase{"records past the last are dropped",
                 record("A\\") + record("B\\") + record("C"),
                 {old, old},
                 {over("A\\" + nul), over("B\\" + nul)},
                 2},
        ReadCase{"a short file leaves the rest as it was", "AB", {old, old}, {over("AB"), old}, 1},
        ReadCase{"a part of the second record reaches it",
                 record("A\\") + "B",
                 {old, old},
                 {over("A\\" + nul), over("B")},
                 2},
        ReadCase{"four records from a file of two",
                 record("c:\\kwt\\") + record("c:\\qd\\"),
                 {old, old, old, old},
                 {over("c:\\kwt\\" + nul), over("c:\\qd\\" + nul), old, old},
                 2},
        ReadCase{"an empty file reaches nothing", "", {old, old}, {old, old}, 0}),
    [](const ::testing::TestParamInfo<ReadCase>& p) {
      // The descriptions contain spaces, which googletest does not accept in the name of a
      // parameterised test.
      return testsupport::testname(p.param.what);
    });

TEST(DirRecord, TextEndsAtTheFirstNulOrAfter80Bytes) {
  EXPECT_EQ(common::recordtext(common::makerecord("HELP\\")), "HELP\\");
  EXPECT_EQ(common::recordtext(common::makerecord(std::string(90, 'x'))), std::string(80, 'x'));
  EXPECT_EQ(common::recordtext(common::makerecord("")), "");
  // The length 3 is given because the literal would otherwise end at its NUL. The B must survive:
  // makerecord copies past a NUL, although recordtext stops there.
  EXPECT_EQ(bytesof(common::makerecord(std::string("A\0B", 3))), record(std::string("A\0B", 3)));
}

TEST(DirRecord, WriteMakesEightyBytesARecord) {
  testsupport::TempDir tmp("dirrecord");
  std::string dir = tmp.path();
  // The fourth record fills its 80 bytes without a NUL, so the writer must go by the record's size
  // and not by its text; the file is 320 bytes with nothing between the records.
  common::dirrecord records[4] = {
      common::makerecord("c:\\nolu\\kwt\\"), common::makerecord("c:\\nolu\\qd\\"),
      common::makerecord("c:\\nolu\\"), common::makerecord(std::string(80, 'h'))};
  EXPECT_EQ(common::writedirrecords(dir + "/cini.dir", records, 4), common::recordresult::ok);
  EXPECT_EQ(testsupport::readfile(dir + "/cini.dir"),
            record("c:\\nolu\\kwt\\") + record("c:\\nolu\\qd\\") + record("c:\\nolu\\") +
                std::string(80, 'h'));
}

TEST(DirRecord, FailuresAreTheCallersToName) {
  testsupport::TempDir tmp("dirrecord");
  std::string dir = tmp.path();
  common::dirrecord r[1] = {common::makerecord("A\\")};
  EXPECT_EQ(common::readdirrecords(dir + "/none.dir", r, 1), common::recordresult::cannotopen);
  // On Linux a directory can be opened for reading and fails at the first read, yet the expected
  // result is cannotopen, not readerror.
  EXPECT_EQ(common::readdirrecords(dir, r, 1), common::recordresult::cannotopen);  // a directory
  EXPECT_EQ(common::writedirrecords(dir + "/no/such.dir", r, 1), common::recordresult::cannotopen);
  EXPECT_EQ(bytesof(r[0]), record("A\\"));
}

TEST(DirRecord, ADeviceOrFifoInPlaceOfTheFileIsNotRead) {
  testsupport::TempDir tmp("dirrecord");
  std::string dir = tmp.path();
  ASSERT_EQ(mkfifo((dir + "/fifo.dir").c_str(), 0644), 0);
  common::dirrecord r[1] = {common::makerecord("A\\")};
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here: a plain
  // blocking open would hang the test.
  EXPECT_EQ(common::readdirrecords(dir + "/fifo.dir", r, 1), common::recordresult::cannotopen);
  // This device delivers NULs without end, which would otherwise pass for a full record.
  EXPECT_EQ(common::readdirrecords("/dev/zero", r, 1), common::recordresult::cannotopen);
  EXPECT_EQ(bytesof(r[0]), record("A\\"));
}

TEST(DirRecord, AReadErrorIsReported) {
  // Address 0 of the process is never mapped: reading it fails.
  common::dirrecord r[1] = {common::makerecord("A\\")};
  common::recordresult got = common::readdirrecords("/proc/self/mem", r, 1);
  if (got == common::recordresult::cannotopen) GTEST_SKIP() << "no /proc/self/mem";
  EXPECT_EQ(got, common::recordresult::readerror);
}

TEST(DirRecord, AFullDeviceIsAWriteError) {
  // /dev/full can be opened but its writes fail for lack of space. With buffered output that may
  // show up as late as the flush or close, so those results count as well.
  common::dirrecord r[1] = {common::makerecord("A\\")};
  common::recordresult got = common::writedirrecords("/dev/full", r, 1);
  if (got == common::recordresult::cannotopen) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(got, common::recordresult::writeerror);
}

// A save goes to a temporary file beside the settings file and takes its place only when whole.
TEST(DirRecord, ASaveReplacesTheFileOnlyWhenItIsWhole) {
  namespace fs = std::filesystem;
  const std::string before = record("OLD\\") + record("OLDHELP\\");
  const common::dirrecord records[2] = {common::makerecord("NEW\\"), common::makerecord("H\\")};
  const std::string written = record("NEW\\") + record("H\\");
  struct Case {
    const char* what;
    std::string name;                         // the settings file
    // Runs after the settings file is written and before the save. The lambdas capture nothing, so
    // they convert to this plain pointer.
    void (*prepare)(const std::string& dir);  // what stands beside it
    common::recordresult result;
    // The extension is replaced, ini.dir giving ini.tmp. For set.tmp that would be the settings
    // file itself, hence set.$$$.
    const char* temp;  // the temporary file's name
  } cases[] = {
      {"a whole write", "ini.dir", [](const std::string&) {}, common::recordresult::ok, "ini.tmp"},
      {"a stale temporary file is written over", "ini.dir",
       [](const std::string& dir) { testsupport::writefile(dir + "/ini.tmp", "STALE"); },
       common::recordresult::ok, "ini.tmp"},
      {"the temporary file cannot be made", "cini.dir",
       [](const std::string& dir) { fs::create_directory(dir + "/cini.tmp"); },
       common::recordresult::cannotopen, "cini.tmp"},
      {"a link in the temporary file's place is not followed", "ini.dir",
       [](const std::string& dir) {
         // The target exists with known bytes, so a write that followed the link would show in
         // them.
         testsupport::writefile(dir + "/elsewhere", "ELSEWHERE");
         fs::create_symlink(dir + "/elsewhere", dir + "/ini.tmp");
       },
       common::recordresult::cannotopen, "ini.tmp"},
      {"a file named .tmp has another temporary name", "set.tmp",
       [](const std::string& dir) { fs::create_directory(dir + "/set.$$$"); },
       common::recordresult::cannotopen, "set.$$$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, so that a directory or link set up by one does not stand in
    // the way of the next.
    testsupport::TempDir tmp("dirrecord");
    std::string dir = tmp.path();
    testsupport::writefile(dir + "/" + c.name, before);
    c.prepare(dir);
    EXPECT_EQ(common::writedirrecords(dir + "/" + c.name, records, 2), c.result);
    EXPECT_EQ(testsupport::readfile(dir + "/" + c.name),
              c.result == common::recordresult::ok ? written : before);
    if (c.result == common::recordresult::ok) {
      // symlink_status looks at the name itself; plain exists would follow a link and miss a
      // dangling one.
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/" + c.temp)));
    }
    if (fs::exists(dir + "/elsewhere")) {
      EXPECT_EQ(testsupport::readfile(dir + "/elsewhere"), "ELSEWHERE");
    }
  }
}

TEST(DirRecord, AFailedWriteKeepsTheOldFileAndRemovesTheTemporaryOne) {
  testsupport::TempDir tmp("dirrecord");
  std::string dir = tmp.path();
  const std::string before = record("OLD\\") + record("OLDHELP\\");
  testsupport::writefile(dir + "/ini.dir", before);
  const common::dirrecord records[2] = {common::makerecord("NEW\\"), common::makerecord("H\\")};
  // A file-size limit below the two records makes the write fail after part of it (as a full
  // disk does), whoever runs the test.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Copied from saved so that the hard limit stays as it is; an unprivileged process could not
  // raise it again afterwards.
  struct rlimit small = saved;
  // Between one record and two: of the 160 bytes, the first 80 and 20 more fit.
  small.rlim_cur = 100;
  // Must come before the limit is set: by default SIGXFSZ ends the process, while ignored it lets
  // the write fail with an error.
  auto oldhandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  common::recordresult got = common::writedirrecords(dir + "/ini.dir", records, 2);
  // The limit holds for the whole process, including the test's own output, so it is lifted before
  // anything is checked; got keeps the result until then.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldhandler);
  EXPECT_EQ(got, common::recordresult::writeerror);
  EXPECT_EQ(testsupport::readfile(dir + "/ini.dir"), before);
  EXPECT_FALSE(std::filesystem::exists(dir + "/ini.tmp"));
}

TEST(DirRecord, ALinkedSettingsFileIsWrittenThrough) {
  namespace fs = std::filesystem;
  testsupport::TempDir tmp("dirrecord");
  std::string dir = tmp.path();
  testsupport::writefile(dir + "/shared.dir", record("OLD\\"));
  fs::create_symlink(dir + "/shared.dir", dir + "/ini.dir");
  const common::dirrecord records[1] = {common::makerecord("NEW\\")};
  EXPECT_EQ(common::writedirrecords(dir + "/ini.dir", records, 1), common::recordresult::ok);
  // Renaming a temporary file onto ini.dir would turn the link into a regular file and leave
  // shared.dir old. This check and the next rule that out together.
  EXPECT_TRUE(fs::is_symlink(dir + "/ini.dir"));
  EXPECT_EQ(testsupport::readfile(dir + "/shared.dir"), record("NEW\\"));
}

}  // namespace
