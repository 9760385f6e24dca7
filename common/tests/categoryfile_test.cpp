// The category file: the bytes of the worked example for both kinds, the reader on them and on
// every damage it must refuse, and the limits of lists and names.
#include "common/categoryfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/tests/testsupport.h"

namespace {

using bytes = std::vector<uint8_t>;

// HEAD (top level, group 0) and ACHE (child of HEAD, group 0, its text name ending in 症).
std::vector<common::catrecord> headache(bool sign) {
  std::vector<common::catrecord> t(2);
  t[0].adress = {common::NOPARENT};
  t[0].group = {0};
  t[0].name = "HEAD";
  t[1].adress = {0};
  t[1].group = {0};
  // The lost 症 is recorded in one place per kind: a sign file has it in shoflag, a location file
  // as the $ at the end of the name.
  t[1].name = sign ? "ACHE" : "ACHE$";
  t[1].shoflag = sign ? 1 : 0;
  return t;
}

// A stream holding the bytes, read from its start.
FILE* streamof(const bytes& b) {
  FILE* f = std::tmpfile();
  // An empty vector's data may be null, so nothing is written then.
  if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
  // A stream open for both needs a repositioning between writing and reading, and the reader
  // starts wherever the stream stands.
  std::rewind(f);
  return f;
}

common::catfileresult read(const bytes& b, bool sign, std::vector<common::catrecord>& table,
                           int limit = common::SCATE) {
  FILE* f = streamof(b);
  common::catfileresult r = common::readcategoryfile(f, sign, limit, table);
  // readcategoryfile leaves the stream open; closing it also deletes the temporary file.
  std::fclose(f);
  return r;
}

TEST(CategoryFile, TheWorkedExampleOfBothKinds) {
  // After N = 2 come the columns: parent lists FF FF FF F7 (-1, end) and 00 00 FF F7 (0, end), two
  // group lists of 0, the names with their zeros, two work bytes and two shoflags. That is 2 + 8 +
  // 8 + 10 + 2 + 2 = 32 bytes.
  EXPECT_EQ(common::categoryfilebytes(headache(true), 2, true),
            (bytes{0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xF7, 0x00, 0x00, 0xFF, 0xF7, 0x00,
                   0x00, 0xFF, 0xF7, 0x00, 0x00, 0xFF, 0xF7, 'H',  'E',  'A',  'D',
                   0x00, 'A',  'C',  'H',  'E',  0x00, 0x00, 0x00, 0x00, 0x01}));
  // One byte more for the $ and two fewer without the shoflag column: 31 bytes.
  EXPECT_EQ(common::categoryfilebytes(headache(false), 2, false),
            (bytes{0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xF7, 0x00, 0x00, 0xFF, 0xF7, 0x00,
                   0x00, 0xFF, 0xF7, 0x00, 0x00, 0xFF, 0xF7, 'H',  'E',  'A',  'D',
                   0x00, 'A',  'C',  'H',  'E',  '$',  0x00, 0x00, 0x00}));
  EXPECT_EQ(common::categoryfilebytes({}, 0, true), (bytes{0x00, 0x00}));
}

TEST(CategoryFile, WhatTheWriterWritesTheReaderReads) {
  for (bool sign : {true, false}) {
    std::vector<common::catrecord> t;
    // ASSERT rather than EXPECT, because the lines below index the table and a failed read may
    // leave it empty.
    ASSERT_EQ(read(common::categoryfilebytes(headache(sign), 2, sign), sign, t),
              common::catfileresult::ok);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].adress, std::vector<int16_t>{common::NOPARENT});
    EXPECT_EQ(t[1].adress, std::vector<int16_t>{0});
    EXPECT_EQ(t[1].group, std::vector<int16_t>{0});
    EXPECT_EQ(t[1].name, sign ? "ACHE" : "ACHE$");
    EXPECT_EQ(t[1].work, 0);
    EXPECT_EQ(t[1].shoflag, sign ? 1 : 0);
  }
  std::vector<common::catrecord> t;
  EXPECT_EQ(read({0x00, 0x00}, true, t), common::catfileresult::ok);
  EXPECT_TRUE(t.empty());
}

TEST(CategoryFile, ASignFileWithoutItsLastColumnReadsAsNoFlag) {
  std::vector<common::catrecord> t;
  // Written without the sixth column but read as a sign file: each missing byte reads as -1, which
  // stays distinct from a stored 0, and the result is still ok.
  bytes b = common::categoryfilebytes(headache(true), 2, false);
  ASSERT_EQ(read(b, true, t), common::catfileresult::ok);
  EXPECT_EQ(t[0].shoflag, -1);
  EXPECT_EQ(t[1].shoflag, -1);
}

TEST(CategoryFile, ListsAndNamesUpToTheLimits) {
  std::vector<common::catrecord> t(1);
  // Exactly 49 values pass, as the reader refuses only when a 50th arrives in place of LISTEND.
  // Repeated NOPARENT is accepted because each parent is checked by itself.
  t[0].adress.assign(common::LISTLEN, common::NOPARENT);
  // Group numbers are not checked against the table, so 7 passes with a single category.
  t[0].group.assign(common::LISTLEN, 7);
  t[0].name.assign(common::NAMELEN, 'A');
  std::vector<common::catrecord> back;
  ASSERT_EQ(read(common::categoryfilebytes(t, 1, true), true, back), common::catfileresult::ok);
  EXPECT_EQ(back[0].adress.size(), size_t(common::LISTLEN));
  EXPECT_EQ(back[0].group.size(), size_t(common::LISTLEN));
  EXPECT_EQ(back[0].name.size(), size_t(common::NAMELEN));
}

struct DamageCase {
  const char* what;
  bytes file;
  // The reader's limit; a case lowers it to have a small N refused.
  int limit = common::SCATE;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.what;
}

// The writer checks no limits, so it can also make the files that the reader must refuse.
bytes with(std::vector<common::catrecord> t, bool sign = true) {
  return common::categoryfilebytes(t, int(t.size()), sign);
}

common::catrecord one(std::vector<int16_t> adress, std::vector<int16_t> group, std::string name) {
  common::catrecord r;
  r.adress = adress;
  r.group = group;
  r.name = name;
  return r;
}

bytes cut(bytes b, size_t n) {
  // n must not exceed the size, or resize would append zeros instead of cutting.
  b.resize(n);
  return b;
}

class Damaged : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Damaged, IsRefused) {
  std::vector<common::catrecord> t;
  // The table is not looked at, since a refusal may come after part of it was filled.
  EXPECT_EQ(read(GetParam().file, true, t, GetParam().limit), common::catfileresult::damaged);
}

const bytes example = common::categoryfilebytes(headache(true), 2, true);

// In the example N takes bytes 0-1, the parent lists 2-9, the group lists 10-17, the names 18-27
// and the work column 28-29. So 5 bytes end within HEAD's first LISTEND, 12 before its group
// LISTEND, 20 after HE and 29 after one work byte. A cut at 30 would not belong here: only shoflag
// would be missing.
INSTANTIATE_TEST_SUITE_P(
    CategoryFile, Damaged,
    ::testing::Values(
        DamageCase{"an empty file", {}}, DamageCase{"one byte of N", {0x00}},
        DamageCase{"N over the table", with({one({-1}, {0}, "A"), one({-1}, {0}, "B")}), 1},
        DamageCase{"an end inside the parent lists", cut(example, 5)},
        DamageCase{"an end inside the group lists", cut(example, 12)},
        DamageCase{"an end inside the names", cut(example, 20)},
        DamageCase{"an end inside the work column", cut(example, 29)},
        DamageCase{"a parent past the table", with({one({1}, {0}, "A")})},
        DamageCase{"a parent below NOPARENT", with({one({-2}, {0}, "A")})},
        DamageCase{"a parent list of 50 values",
                   with({one(std::vector<int16_t>(common::LISTLEN + 1, -1), {0}, "A")})},
        DamageCase{"a group list of 50 values",
                   with({one({-1}, std::vector<int16_t>(common::LISTLEN + 1, 0), "A")})},
        DamageCase{"a name of 60 bytes",
                   with({one({-1}, {0}, std::string(common::NAMELEN + 1, 'A'))})}),
    [](const ::testing::TestParamInfo<DamageCase>& p) {
      return testsupport::testname(p.param.what);
    });

TEST(CategoryFile, AReadErrorIsNotDamage) {
  // A stream open for writing only fails at its first read.
  testsupport::TempDir dir("catfile");
  FILE* f = std::fopen((dir.path() + "/aisign.bin").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::vector<common::catrecord> t;
  // getc returns EOF for a failure as well as for the end of the file; ferror tells them apart, so
  // an unreadable file is not reported as damaged.
  EXPECT_EQ(common::readcategoryfile(f, true, common::SCATE, t), common::catfileresult::readerror);
  std::fclose(f);
}

}  // namespace
