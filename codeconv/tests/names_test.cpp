// The names GANTRIX derives: the converted file's from argument 1 and the work files' paths.
#include <gtest/gtest.h>

#include <string>

#include "codeconv/gantrix.h"
#include "console/sjis.h"

using namespace gantrix;

namespace {

TEST(OutputName, LastComponentCutAtItsFirstDot) {
  struct nc {
    const char* arg1;  // UTF-8
    const char* name;
  };
  const nc cases[] = {
      {"A:\\TEST.TXT", "TEST.qd"},
      {"D:\\MY.DIR\\README", "README.qd"},  // the dot of a directory cuts nothing
      {"README", "README.qd"},
      {"A:TEST.TXT", "TEST.qd"},  // in the current directory, not on drive A
      {"./x.txt", "x.qd"},
      {"sub/x.tar.gz", "x.qd"},
      {"dir\\表", "表.qd"},     // 95 5C is one character, not a separator
      {"表\\ソ.txt", "ソ.qd"},  // 83 5C
      {"dir/file/", "file.qd"},
      {"x.", "x.qd"},
  };
  for (const nc& c : cases) EXPECT_EQ(outputname(tosjis(c.arg1)), tosjis(c.name)) << c.arg1;
}

TEST(WorkPath, SeparatorAddedOnlyWhenMissing) {
  struct wc {
    const char* dir;
    const char* path;
  };
  const wc cases[] = {
      {"", "temp0.tmp"},  // an empty directory is the current one, not the root
      {"E:", "E:\\temp0.tmp"},     {"E:\\", "E:\\temp0.tmp"}, {"work/", "work/temp0.tmp"},
      {"work", "work\\temp0.tmp"}, {"表", "表\\temp0.tmp"},  // its last byte 5C is a trail byte
  };
  for (const wc& c : cases)
    EXPECT_EQ(workpath(tosjis(c.dir), "temp0.tmp"), tosjis(c.path)) << c.dir;
}

}  // namespace
