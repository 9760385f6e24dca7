// The part of a value a field shows: the tail at rest, the cursor kept in view while editing,
// never half a double-byte character.
#include <gtest/gtest.h>

#include <string>

#include "console/sjis.h"
#include "initial/initial.h"

namespace {

TEST(FieldWindow, AtRestTheTailShows) {
  const struct {
    std::string value;
    int room;
    size_t first;
  } cases[] = {
      {"HELP\\", 7, 0},                 // fits
      {"c:\\nolu\\hlp\\", 7, 5},        // the last 7 bytes
      {"", 7, 0},                       // empty
      {"ab" + tosjis("症状\\"), 4, 4},  // byte 3 is a trail byte: from the next character
  };
  for (const auto& c : cases)
    EXPECT_EQ(initial::restwindow(c.value, c.room), c.first) << toutf8(c.value);
}

TEST(FieldWindow, WhileEditingTheWindowFollowsTheCursor) {
  const std::string v = "abcdefghij";  // 10 bytes in a field of 4 columns
  const struct {
    const char* what;
    std::string value;
    size_t first, column, want;
  } cases[] = {
      {"the cursor inside stays where it is", v, 2, 4, 2},
      {"the cursor left of the window takes its start", v, 4, 1, 1},
      {"the cursor right of it makes it the last column", v, 0, 6, 3},
      {"the cursor after the end stands in the last column", v, 0, 10, 7},
      {"no blank cells while bytes are hidden on the left", "abcde", 4, 5, 2},
      {"a short value shows from its start", "ab", 1, 2, 0},
      {"never from a trail byte", "a" + tosjis("症状"), 0, 5, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(initial::editwindow(c.value, c.first, c.column, 4), c.want) << c.what;
}

}  // namespace
