// The terminal's pure parts: the judgement of the output's character set from the locale, and
// the notice of a terminal smaller than the program's screen.
#include "platform/tty.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets LC_ALL, LC_CTYPE and LANG for one case and puts them back afterwards.
class LocaleGuard {
 public:
  LocaleGuard(const char* all, const char* ctype, const char* lang) {
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    const char* values[] = {all, ctype, lang};
    for (int k = 0; k < 3; ++k) {
      const char* old = std::getenv(names[k]);
      saved_[k] = {old != nullptr, old ? old : ""};
      if (values[k])
        setenv(names[k], values[k], 1);
      else
        unsetenv(names[k]);
    }
  }
  ~LocaleGuard() {
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (int k = 0; k < 3; ++k) {
      if (saved_[k].first)
        setenv(names[k], saved_[k].second.c_str(), 1);
      else
        unsetenv(names[k]);
    }
  }

 private:
  std::pair<bool, std::string> saved_[3];
};

TEST(Locale, ShiftJisOnlyWhenTheCharacterSetIsShiftJis) {
  struct Case {
    const char *all, *ctype, *lang;
    bool sjis;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},
      {nullptr, nullptr, "C", false},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, nullptr, "ja_JP.UTF-8", false},
      {nullptr, nullptr, "ja_JP.SJIS", true},
      {nullptr, nullptr, "ja_JP.sjis", true},
      {nullptr, nullptr, "ja_JP.Shift_JIS", true},
      {nullptr, nullptr, "ja_JP.shift-jis", true},
      {nullptr, nullptr, "ja_JP.CP932", true},
      {nullptr, nullptr, "ja_JP.PCK", true},
      {nullptr, nullptr, "ja_JP.SJIS@kana", true},
      {nullptr, nullptr, "ja_JP.eucJP", false},  // neither: UTF-8
      {nullptr, nullptr, "en_US.ISO-8859-1", false},
      {nullptr, nullptr, "no_such_locale_here", false},
      {nullptr, nullptr, "en_US.SJISX", false},
      {"C.UTF-8", nullptr, "ja_JP.SJIS", false},  // LC_ALL first
      {"", "ja_JP.SJIS", "C.UTF-8", true},        // an empty setting counts as unset
      {nullptr, "C.UTF-8", "ja_JP.SJIS", false},
  };
  for (const Case& c : cases) {
    LocaleGuard g(c.all, c.ctype, c.lang);
    EXPECT_EQ(plat::localeshiftjis(), c.sjis)
        << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace

namespace {

// The text of a notice and where it starts (1-based row and column); false without text.
bool noticetext(const std::string& bytes, int& row, int& col, std::string& text) {
  const std::string clear = "\x1b[0m\x1b[H\x1b[2J";
  if (bytes.compare(0, clear.size(), clear) != 0) return false;
  std::string rest = bytes.substr(clear.size());
  if (rest.empty() || std::sscanf(rest.c_str(), "\x1b[%d;%dH", &row, &col) != 2) return false;
  text = rest.substr(rest.find('H') + 1);
  return true;
}

TEST(ResizeNotice, CentredLongestFormThatLeavesTheLastColumnFree) {
  const std::string full = "80x25 以上に広げてください / enlarge the terminal to 80x25";
  const std::string japanese = "80x25 以上に広げてください";
  struct Case {
    int cols, rows;
    std::string text;
    int width;  // columns
  } cases[] = {
      {79, 25, full, 58},  {59, 25, full, 58}, {58, 24, japanese, 26}, {27, 5, japanese, 26},
      {26, 5, "80x25", 5}, {6, 1, "80x25", 5}, {5, 3, "", 0},
  };
  for (const Case& c : cases) {
    std::string bytes = plat::resizenotice(80, 25, c.cols, c.rows, true);
    int row = 0, col = 0;
    std::string text;
    if (c.text.empty()) {
      EXPECT_EQ(bytes, "\x1b[0m\x1b[H\x1b[2J") << c.cols;
      continue;
    }
    ASSERT_TRUE(noticetext(bytes, row, col, text)) << c.cols;
    EXPECT_EQ(text, c.text) << c.cols;
    EXPECT_EQ(row, c.rows / 2 + 1) << c.cols;
    EXPECT_EQ(col, (c.cols - c.width) / 2 + 1) << c.cols;
    EXPECT_LE(col - 1 + c.width, c.cols - 1) << c.cols;
  }
  // In a Shift-JIS locale the text goes out in Shift-JIS.
  int row = 0, col = 0;
  std::string text;
  ASSERT_TRUE(noticetext(plat::resizenotice(80, 25, 40, 20, false), row, col, text));
  EXPECT_EQ(text,
            "80x25 \x88\xc8\x8f\xe3\x82\xc9\x8d\x4c\x82\xb0\x82\xc4\x82\xad\x82\xbe\x82\xb3"
            "\x82\xa2");
}

}  // namespace
