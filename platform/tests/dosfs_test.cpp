// DOS paths on the host: separators at character boundaries, drives, case and Shift-JIS names,
// the directory search, and the file services.
#include "platform/dosfs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/cp932.h"
#include "platform/tests/testsupport.h"

namespace {

// Test names are written in UTF-8 and handed to the DOS services in Shift-JIS. A failed conversion
// marks the test as failed but does not stop it.
std::string sj(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(plat::utf8tosjis(utf8, out)) << utf8;
  return out;
}

using testsupport::readfile;
using testsupport::writefile;

// Gives each test drives C and D as sibling directories under one temporary directory. Because
// they share a parent, a relative path can lead from one to the other, and a file can be put just
// above a drive's root.
class DosFs : public ::testing::Test {
 protected:
  void SetUp() override {
    // With an empty path, c and d would become "/c" and "/d" in the host's own root, so the set-up
    // stops here.
    ASSERT_FALSE(tmp.empty());
    // Some tests count on E having no setting and so naming the host root; a value inherited from
    // the environment would break them.
    env.unset("DOSCON_DRIVE_E");
    c = tmp + "/c";
    d = tmp + "/d";
    mkdir(c.c_str(), 0755);
    mkdir(d.c_str(), 0755);
    env.set("DOSCON_DRIVE_C", c);
    // The trailing slash is deliberate: the paths expected on D still have a single separator, as
    // in d + "/x/y".
    env.set("DOSCON_DRIVE_D", d + "/");
  }
  void TearDown() override {
    // Closes streams left open by a test that an assertion ended early.
    plat::dosfcloseall();
    ASSERT_TRUE(cwd.restore());
  }
  testsupport::TempDir tmpdir{"dosfs"};
  testsupport::CurrentDir cwd;
  testsupport::EnvGuard env;
  // tmp is initialised from tmpdir, so tmpdir has to stay declared above it. c and d are filled in
  // by SetUp.
  std::string tmp = tmpdir.path(), c, d;
};

// Checks the path translation as strings. Components that exist take the host's spelling, while a
// last component that does not exist keeps the caller's.
TEST_F(DosFs, HostPaths) {
  mkdir((c + "/表示").c_str(), 0755);
  writefile(c + "/表示/Data.txt", "x");
  // 表 (95 5C) is also the start of 表示, so a path cut at the 5C byte would come out wrong for both
  // names.
  writefile(c + "/表", "x");
  mkdir((c + "/Sub").c_str(), 0755);
  // Two names that differ in case alone: "abc" equals neither exactly, and ABC is chosen because B
  // (42) sorts before b (62). "Abc" is an exact match and wins over that order.
  writefile(c + "/Sub/ABC", "x");
  writefile(c + "/Sub/Abc", "x");
  // Relative paths are looked up from the current directory, so the case of "表示\data.txt" can be
  // corrected only from here.
  ASSERT_EQ(chdir(c.c_str()), 0);
  struct Case {
    std::string dos, host;
  } cases[] = {
      {sj("C:\\表示\\Data.txt"), c + "/表示/Data.txt"},
      {sj("c:/表示/DATA.TXT"), c + "/表示/Data.txt"},  // "/" too; case found again
      {sj("C:\\表"), c + "/表"},                       // 95 5C is one character
      {sj("\\表示\\data.txt"), c + "/表示/Data.txt"},  // a bare root is drive C's
      {sj("表示\\data.txt"), "表示/Data.txt"},         // relative stays relative
      {sj("C:\\\\表示\\\\"), c + "/表示"},             // empty components dropped
      {"C:\\SUB\\abc", c + "/Sub/ABC"},                // no exact name: the lowest of equals
      {"C:\\SUB\\Abc", c + "/Sub/Abc"},                // the exact name first
      {"C:\\Sub\\new.TXT", c + "/Sub/new.TXT"},        // a name to create stays as written
      {"..\\d\\X", "../d/X"},
      {"D:\\x\\y", d + "/x/y"},
      {"d:x", d + "/x"},
      {"E:\\foo", "/foo"},  // a drive without a setting is the host root
      {"C:", c},
      {std::string("ab\x80", 3), std::string("ab\x80", 3)},  // no UTF-8 form: raw bytes
      {std::string("\xB1\xB2", 2), "ｱｲ"},                    // half-width katakana
  };
  for (const auto& t : cases) EXPECT_EQ(plat::hostpath(t.dos), t.host) << t.dos;
}

TEST_F(DosFs, TrailByteIsNoSeparator) {
  // A path split at the 5C of 表 would end in a lone lead byte and miss the file.
  mkdir((c + "/表").c_str(), 0755);
  writefile(c + "/表/a", "1");
  // The file is asked for as A and stored as a, so the directory 表 must be recognised before the
  // case search can find it.
  FILE* f = plat::dosfopen(sj("C:\\表\\A"), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), '1');
  EXPECT_EQ(plat::dosfclose(f), 0);
}

// Base name and extension are compared apart: "*" rejects a.qd because the pattern has no
// extension, while "*.*" accepts README, which has none. The extension starts at the last dot, so
// "*.QD" accepts a.b.Qd. In the case with ア, folding single bytes would wrongly make 83 41 equal
// to 83 61.
TEST(DosWild, Match) {
  struct Case {
    std::string pattern, name;
    bool match;
  } cases[] = {
      {"*.*", "README", true},
      {"*.*", "a.qd", true},
      {"*.*", ".", true},
      {"*.QD", "a.qd", true},
      {"*.QD", "B.QD", true},
      {"*.QD", "b.qdx", false},
      {"*.QD", "qd", false},
      {"*.QD", "..", false},
      {"*.QD", "a.b.Qd", true},
      {"*", "README", true},
      {"*", "a.qd", false},
      {"A?.QD", "ab.qd", true},
      {"A?.QD", "A.QD", true},  // "?" also matches the blank DOS pads a name with
      {"A?.QD", "ABC.QD", false},
      {"AB*.*", "ABCDEF.X", true},
      {"AB", "ab", true},
      {"AB", "abc", false},
      {sj("?.QD"), sj("あ.qd"), true},  // one double-byte character
      {sj("表*.*"), sj("表示.txt"), true},
      {sj("ア.QD"), "\x83\x61.QD", false},  // trail bytes are not letters
      {"", "a", false},
  };
  for (const auto& t : cases)
    EXPECT_EQ(plat::doswildmatch(t.pattern, t.name), t.match) << t.pattern << " " << t.name;
}

TEST_F(DosFs, FindOrderAndFilter) {
  std::string dir = c + "/list";
  mkdir(dir.c_str(), 0755);
  // Seven of these thirteen names must not be listed: the one with a leading dot, those holding a
  // backslash, a colon or a control byte, the one with € (no Shift-JIS form), and the two that are
  // not valid UTF-8.
  for (const char* name : {"a.qd", "B.QD", "c.txt", "漾.qd", "ｱ.qd", "Ａ.qd", ".hidden.qd",
                           "back\\slash.qd", "ctl\x01.qd", "€.qd", "\xff.qd", "c:x.qd",
                           "\xC1\x81.qd"})  // an overlong "A": read back as "A.qd", not this entry
    writefile(dir + "/" + name, "12345");
  // A directory whose name fits "*.QD" shows that the pattern applies to directories as well, and
  // gives the search without directories something to leave out.
  mkdir((dir + "/sub").c_str(), 0755);
  mkdir((dir + "/dir.qd").c_str(), 0755);

  auto names = [](const std::vector<plat::DosDirEntry>& v) {
    std::vector<std::string> out;
    for (const auto& e : v) out.push_back(e.name);
    return out;
  };
  // Byte order of the Shift-JIS names: Ａ is 82 60, ｱ B1, 漾 E0 40 (UTF-8 order would put 漾
  // before Ａ and ｱ).
  std::vector<std::string> all = {".",      "..",  "B.QD",      "a.qd",     "c.txt",
                                  "dir.qd", "sub", sj("Ａ.qd"), sj("ｱ.qd"), sj("漾.qd")};
  EXPECT_EQ(names(plat::dosfindall("C:\\list", "*.*")), all);
  // The directory is spelt in another case and with a trailing backslash. "." and ".." are missing
  // because they do not match "*.QD".
  EXPECT_EQ(
      names(plat::dosfindall("C:\\LIST\\", "*.QD")),
      (std::vector<std::string>{"B.QD", "a.qd", "dir.qd", sj("Ａ.qd"), sj("ｱ.qd"), sj("漾.qd")}));
  // The third argument, false, drops directories: dir.qd is gone although its name matches.
  EXPECT_EQ(names(plat::dosfindall("C:\\list", "*.qd", false)),
            (std::vector<std::string>{"B.QD", "a.qd", sj("Ａ.qd"), sj("ｱ.qd"), sj("漾.qd")}));

  auto list = plat::dosfindall("C:\\list", "*.*");
  for (const auto& e : list) {
    bool isdir = e.name == "." || e.name == ".." || e.name == "sub" || e.name == "dir.qd";
    EXPECT_EQ(e.isdir, isdir) << e.name;
    // Each file was written with the five bytes "12345"; a directory reports size 0.
    EXPECT_EQ(e.size, isdir ? 0u : 5u) << e.name;
    // Every name returned opens again by the path a program builds.
    if (!isdir) {
      EXPECT_TRUE(plat::dosexists("C:\\list\\" + e.name)) << e.name;
    }
  }
  // An empty directory string searches the current directory.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  EXPECT_EQ(names(plat::dosfindall("", "*.*")), all);
}

// Runs the same search through dosfindall and through dosfindin with its details argument false.
// Names, order and the directory flag must agree, so a caller can leave the details out without
// seeing other entries.
TEST_F(DosFs, ASearchWithoutDetailsHasTheSameEntries) {
  std::string dir = c + "/walk";
  mkdir(dir.c_str(), 0755);
  mkdir((dir + "/sub").c_str(), 0755);
  for (const char* name : {"a.qd", "B.QD", "漾.qd", ".hidden", "\xff.qd"})
    writefile(dir + "/" + name, "1");
  // Links to a directory, to a file and to nothing: the directory flag of such entries depends on
  // the link's target, which the search without details must judge in the same way.
  ASSERT_EQ(symlink("sub", (dir + "/tosub").c_str()), 0);
  ASSERT_EQ(symlink("a.qd", (dir + "/toa.qd").c_str()), 0);
  ASSERT_EQ(symlink("none", (dir + "/dangling").c_str()), 0);
  for (const char* pattern : {"*.*", "*.QD"}) {
    for (bool withdirs : {true, false}) {
      auto full = plat::dosfindall("C:\\WALK\\", pattern, withdirs);
      plat::DosFileId id, walk;
      auto bare = plat::dosfindin(plat::dosdir("C:\\WALK\\"), pattern, withdirs, false, &id);
      // The loop below indexes bare by the size of full, so a difference in length has to stop the
      // test.
      ASSERT_EQ(bare.size(), full.size()) << pattern;
      for (size_t k = 0; k < full.size(); ++k) {
        EXPECT_EQ(bare[k].name, full[k].name) << pattern;
        EXPECT_EQ(bare[k].isdir, full[k].isdir) << full[k].name;
      }
      // The identity the search hands back must be that of the directory searched, here reached
      // through another spelling of its name.
      ASSERT_TRUE(plat::dosfileid("C:\\walk", walk));
      EXPECT_TRUE(id == walk) << pattern;
    }
  }
  // The subdirectory of an entry is the directory its DOS path names.
  auto list = plat::dosfindin(plat::dosdir("C:\\walk"), "*.*", true, false);
  // tosub is a link, yet it counts as a directory because its target is one.
  auto sub = std::find_if(list.begin(), list.end(), [](auto& e) { return e.name == "tosub"; });
  ASSERT_NE(sub, list.end());
  EXPECT_TRUE(sub->isdir);
  plat::DosFileId viasub, subid, walk;
  // Searches below the entry and takes the identity of the directory reached. Through the link it
  // must be that of sub, and not that of the parent.
  plat::dosfindin(plat::dossubdir(plat::dosdir("C:\\walk"), *sub), "*.*", true, false, &viasub);
  ASSERT_TRUE(plat::dosfileid("C:\\walk\\sub", subid));
  ASSERT_TRUE(plat::dosfileid("C:\\walk", walk));
  EXPECT_TRUE(viasub == subid);
  EXPECT_FALSE(viasub == walk);
}

// The root holds one directory and one file, so a count of 2 leaves no room for "." and "..". The
// bare backslash is drive C's root too.
TEST_F(DosFs, DriveRootHasNoDots) {
  mkdir((c + "/sub").c_str(), 0755);
  writefile(c + "/f", "");
  for (const char* root : {"C:\\", "C:", "\\"})
    EXPECT_EQ(plat::dosfindall(root, "*.*").size(), 2u) << root;
  EXPECT_EQ(plat::dosfindall("C:\\sub", "*.*").size(), 2u);  // "." and ".."
  // A directory that does not exist gives an empty list.
  EXPECT_EQ(plat::dosfindall("C:\\missing", "*.*").size(), 0u);
}

TEST_F(DosFs, EntryDateTime) {
  writefile(c + "/f.txt", "");
  struct tm tm {};
  // struct tm counts years from 1900 and months from 0, so tm_mon 1 is February.
  tm.tm_year = 2001 - 1900;
  tm.tm_mon = 1;
  tm.tm_mday = 3;
  tm.tm_hour = 4;
  tm.tm_min = 5;
  tm.tm_sec = 7;
  // A negative value lets mktime work out whether summer time applies on that day.
  tm.tm_isdst = -1;
  struct utimbuf ut {};
  ut.actime = ut.modtime = mktime(&tm);
  ASSERT_EQ(utime((c + "/f.txt").c_str(), &ut), 0);
  // DOS packs the year from 1980 and the seconds in units of two: 2001 becomes 21 and 7 seconds
  // become 3. The date is therefore 0x2A43 and the time 0x20A3, with the odd second lost.
  uint16_t wantdate = (21 << 9) | (2 << 5) | 3, wanttime = (4 << 11) | (5 << 5) | 3;
  auto list = plat::dosfindall("C:\\", "F.TXT");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].date, wantdate);
  EXPECT_EQ(list[0].time, wanttime);
  uint16_t date = 0, time = 0;
  ASSERT_TRUE(plat::dosfiletime("C:\\F.TXT", date, time));
  EXPECT_EQ(date, wantdate);
  EXPECT_EQ(time, wanttime);
  EXPECT_FALSE(plat::dosfiletime("C:\\none", date, time));
}

TEST_F(DosFs, OpenAndCloseAll) {
  mkdir((c + "/dir").c_str(), 0755);
  EXPECT_EQ(plat::dosfopen("C:\\dir", "rb"), nullptr);
  // Write mode must find the existing directory under its other case. Without that search a new
  // file named DIR would be created beside it and the open would succeed.
  EXPECT_EQ(plat::dosfopen("C:\\DIR", "wt"), nullptr);

  FILE* a = plat::dosfopen(sj("C:\\日本語.TXT"), "wt");
  FILE* b = plat::dosfopen("C:\\b.txt", "wb");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  std::fputs("line\n", a);  // no CR: text translation is the caller's
  std::fputs("b", b);
  // Neither stream was closed by hand, so the contents read below show that closing them all also
  // writes out what was buffered.
  plat::dosfcloseall();
  EXPECT_EQ(readfile(c + "/日本語.TXT"), "line\n");
  EXPECT_EQ(readfile(c + "/b.txt"), "b");
  EXPECT_EQ(plat::dosfclose(a), EOF);  // already closed: not closed twice

  FILE* r = plat::dosfopen(sj("c:\\日本語.txt"), "rt");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(plat::dosfclose(r), 0);
  EXPECT_EQ(plat::dosfopen("C:\\none", "rb"), nullptr);
}

// Covers the queries and the two changing calls; the steps build on each other, since a file moved
// or deleted here is missing for the later ones.
TEST_F(DosFs, ExistsRemoveRename) {
  writefile(c + "/a.txt", "a");
  writefile(c + "/b.txt", "b");
  mkdir((c + "/dir").c_str(), 0755);
  ASSERT_EQ(symlink((c + "/dir").c_str(), (c + "/link").c_str()), 0);
  EXPECT_TRUE(plat::dosexists("C:\\A.TXT"));
  EXPECT_FALSE(plat::dosisdir("C:\\A.TXT"));
  EXPECT_TRUE(plat::dosisdir("C:\\DIR"));
  EXPECT_TRUE(plat::dosisdir("C:\\link"));  // followed
  EXPECT_FALSE(plat::dosexists("C:\\none"));

  // B.TXT names the existing b.txt in another case, so the rename must be refused. The next rename
  // shows that a.txt was left in place.
  EXPECT_NE(plat::dosrename("C:\\a.txt", "C:\\B.TXT"), 0);  // DOS does not replace
  EXPECT_EQ(readfile(c + "/b.txt"), "b");
  EXPECT_EQ(plat::dosrename("C:\\A.TXT", "C:\\dir\\moved.txt"), 0);
  EXPECT_EQ(readfile(c + "/dir/moved.txt"), "a");
  EXPECT_EQ(plat::dosrename("C:\\none", "C:\\x"), -1);

  EXPECT_NE(plat::dosremove("C:\\dir"), 0);  // directories are not deleted as files
  EXPECT_TRUE(plat::dosisdir("C:\\dir"));
  EXPECT_EQ(plat::dosremove("C:\\B.txt"), 0);
  EXPECT_FALSE(plat::dosexists("C:\\b.txt"));
  // Deleting a file that is already gone reports failure.
  EXPECT_NE(plat::dosremove("C:\\b.txt"), 0);
}

TEST_F(DosFs, ReplaceTakesTheOldFilesPlace) {
  writefile(c + "/cat.tmp", "new");
  writefile(c + "/cat.bin", "old");
  EXPECT_EQ(plat::dosreplace("C:\\CAT.TMP", "C:\\Cat.Bin"), 0);  // replaces, unlike dosrename
  // The file is still called cat.bin although the target was given as Cat.Bin: the replacement
  // takes over the existing spelling instead of adding a second name.
  EXPECT_EQ(readfile(c + "/cat.bin"), "new");
  EXPECT_FALSE(plat::dosexists("C:\\cat.tmp"));
  writefile(c + "/first.tmp", "1");
  EXPECT_EQ(plat::dosreplace("C:\\first.tmp", "C:\\first.bin"), 0);  // no old file
  EXPECT_EQ(readfile(c + "/first.bin"), "1");
  // Cleared first, so that the ENOENT checked below must come from this call.
  errno = 0;
  EXPECT_EQ(plat::dosreplace("C:\\none.tmp", "C:\\cat.bin"), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(readfile(c + "/cat.bin"), "new");  // a failed replacement leaves the file
}

// Here a link is other even when it leads to a regular file, unlike dosisdir, which follows links.
// Directories, FIFOs and dangling links are other too, and none means that there is no entry at
// all.
TEST_F(DosFs, EntryKindSeesALinkAsItself) {
  writefile(c + "/file.dir", "x");
  mkdir((c + "/dir").c_str(), 0755);
  ASSERT_EQ(symlink((c + "/file.dir").c_str(), (c + "/link.dir").c_str()), 0);
  ASSERT_EQ(symlink((c + "/none").c_str(), (c + "/dangling.dir").c_str()), 0);
  ASSERT_EQ(mkfifo((c + "/fifo.dir").c_str(), 0644), 0);
  const struct {
    const char* dos;
    plat::DosEntryKind kind;
  } cases[] = {
      {"C:\\FILE.DIR", plat::DosEntryKind::file},      {"C:\\none.dir", plat::DosEntryKind::none},
      {"C:\\dir", plat::DosEntryKind::other},          {"C:\\link.dir", plat::DosEntryKind::other},
      {"C:\\dangling.dir", plat::DosEntryKind::other}, {"C:\\fifo.dir", plat::DosEntryKind::other},
  };
  for (const auto& k : cases) EXPECT_EQ(plat::dosentrykind(k.dos), k.kind) << k.dos;
}

// Where a path names a drive or starts at the root, a ".." too many is dropped:
// C:\a\..\..\..\outside goes up from a and then stays at the root. "C:..\outside" is held there as
// well, whereas a plain relative path such as "..\d\X" in HostPaths keeps its "..".
TEST_F(DosFs, DotDotStaysAtTheRootOfADrive) {
  // The same name exists above the drive and on it, with different contents, so the first byte
  // read tells which one was opened: 'h' or 'd'.
  writefile(tmp + "/outside", "host");
  mkdir((c + "/a").c_str(), 0755);
  writefile(c + "/outside", "drive");
  struct Case {
    std::string dos, host;
  } cases[] = {
      {"C:\\..\\outside", c + "/outside"}, {"C:\\a\\..\\..\\..\\outside", c + "/outside"},
      {"\\..\\outside", c + "/outside"},   {"C:..\\outside", c + "/outside"},
      {"C:\\a\\.\\..\\a", c + "/a"},       {"C:\\..", c},
      {"D:\\..\\..\\x", d + "/x"},
  };
  for (const auto& t : cases) EXPECT_EQ(plat::hostpath(t.dos), t.host) << t.dos;
  FILE* f = plat::dosfopen("C:\\..\\outside", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), 'd');  // the drive's file, never the one above it
  plat::dosfclose(f);
  // With the drive's own file gone, the one above it must still not be reached.
  std::remove((c + "/outside").c_str());
  EXPECT_EQ(plat::dosfopen("C:\\..\\outside", "rb"), nullptr);
  EXPECT_FALSE(plat::dosexists("C:\\a\\..\\..\\outside"));
  // The root's search lists no "." and ".." however it is spelt.
  auto all = plat::dosfindall("C:\\a\\..\\..", "*.*");
  ASSERT_FALSE(all.empty());
  // a is the one entry left on the drive; had "." been listed, it would sort before it.
  EXPECT_EQ(all.front().name, "a");
}

TEST_F(DosFs, FileIdentityAcrossSpellings) {
  writefile(c + "/Data.txt", "a");
  // Same contents as Data.txt, so that an identity derived from the contents would be caught.
  writefile(c + "/other.txt", "a");
  // A hard link is the same file under a second name, and the symbolic link is followed to it;
  // both must give the identity of Data.txt.
  ASSERT_EQ(link((c + "/Data.txt").c_str(), (c + "/hard.txt").c_str()), 0);
  ASSERT_EQ(symlink((c + "/Data.txt").c_str(), (c + "/soft.txt").c_str()), 0);
  mkdir((c + "/x").c_str(), 0755);
  ASSERT_EQ(chdir(c.c_str()), 0);
  plat::DosFileId a, b;
  ASSERT_TRUE(plat::dosfileid("C:\\Data.txt", a));
  for (const char* same :
       {"data.txt", ".\\DATA.TXT", "\\data.txt", "C:/x/../Data.txt", "hard.txt", "soft.txt"}) {
    ASSERT_TRUE(plat::dosfileid(same, b)) << same;
    EXPECT_EQ(a, b) << same;
  }
  ASSERT_TRUE(plat::dosfileid("other.txt", b));
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(plat::dosfileid("none.txt", b));
}

// Goes through the open flags one by one. created carries over from step to step, and files made
// by one step are used or removed by the next.
TEST_F(DosFs, OpenWithConditions) {
  writefile(c + "/old.txt", "OLD");
  writefile(c + "/target.txt", "T");
  ASSERT_EQ(symlink((c + "/target.txt").c_str(), (c + "/link.txt").c_str()), 0);
  ASSERT_EQ(symlink((c + "/gone.txt").c_str(), (c + "/dangling.txt").c_str()), 0);
  ASSERT_EQ(mkfifo((c + "/fifo").c_str(), 0600), 0);
  mkdir((c + "/dir").c_str(), 0755);
  ASSERT_EQ(chdir(c.c_str()), 0);

  // A kept "w+" file: created or not, its bytes stay until the stream empties it.
  bool created = true;
  // Mode "w" would normally empty the file on opening. With DOSF_KEEP the old bytes can still be
  // read until dosftruncate is called.
  FILE* f = plat::dosfopen("old.txt", "wb+", plat::DOSF_KEEP, &created);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(created);
  EXPECT_EQ(readfile(c + "/old.txt"), "OLD");
  EXPECT_EQ(std::fgetc(f), 'O');
  // One byte has been read by now, so the stream no longer stands at the start. The file must hold
  // exactly "new" afterwards, which means that emptying also goes back to the start; otherwise a
  // gap of zero bytes would precede the text.
  EXPECT_EQ(plat::dosftruncate(f), 0);
  std::fputs("new", f);
  EXPECT_EQ(plat::dosfclose(f), 0);
  EXPECT_EQ(readfile(c + "/old.txt"), "new");
  f = plat::dosfopen("fresh.txt", "wb+", plat::DOSF_KEEP, &created);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(created);
  EXPECT_EQ(plat::dosfclose(f), 0);
  f = plat::dosfopen("dangling.txt", "wb", 0, &created);  // an ordinary open follows the link
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(created);
  EXPECT_EQ(plat::dosfclose(f), 0);
  EXPECT_TRUE(plat::dosexists("gone.txt"));
  // The open above created the link's target. Removing it makes dangling.txt dangle again for the
  // loop below.
  unlink((c + "/gone.txt").c_str());

  // No link is followed, whether it leads to a file or nowhere; nothing is made or emptied.
  for (const char* name : {"link.txt", "dangling.txt"}) {
    EXPECT_EQ(plat::dosfopen(name, "wb+", plat::DOSF_NOFOLLOW, &created), nullptr) << name;
    // created was still true from the open before the loop, so this also shows that a refused open
    // sets it to false.
    EXPECT_FALSE(created);
  }
  // An open in "wb+" that followed the link would have emptied this file.
  EXPECT_EQ(readfile(c + "/target.txt"), "T");
  EXPECT_FALSE(plat::dosexists("gone.txt"));
  // The flag refuses links alone: a name that does not exist yet is still created.
  f = plat::dosfopen("new.tmp", "wb+", plat::DOSF_NOFOLLOW);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(plat::dosfclose(f), 0);

  // Only a regular file opens as a regular file: a FIFO gives up at once instead of waiting.
  for (const char* name : {"fifo", "dir", "E:\\dev\\null"})
    EXPECT_EQ(plat::dosfopen(name, "rb", plat::DOSF_REGULAR), nullptr) << name;
  // DOSF_REGULAR judges the file a link leads to, so a link to a regular file opens.
  f = plat::dosfopen("link.txt", "rb", plat::DOSF_REGULAR);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), 'T');
  EXPECT_EQ(plat::dosfclose(f), 0);

  // A device is nothing to empty.
  f = plat::dosfopen("E:/dev/null", "wb+", plat::DOSF_KEEP);
  // E has no setting, so this is the host's /dev/null. DOSF_KEEP alone accepts a device, which
  // DOSF_REGULAR refused above.
  ASSERT_NE(f, nullptr);
  // The result 1 stands for nothing to empty, apart from the 0 returned for a file that was
  // emptied.
  EXPECT_EQ(plat::dosftruncate(f), 1);
  EXPECT_EQ(plat::dosfclose(f), 0);
  EXPECT_EQ(plat::dosfopen("old.txt", "x", 0), nullptr);
}

}  // namespace
