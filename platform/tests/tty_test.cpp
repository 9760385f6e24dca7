// The terminal's pure parts: the judgement of the output's character set from the locale.
#include "tty.h"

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
