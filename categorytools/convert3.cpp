// convert3: every name of TEMP.T3 gets its suffix code and the word table; the converted file
// holds the result with the marker "$" of a final 症, TEMP.T44 the same without markers and with
// repeated names in red, and the printer the repeats as read.
#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "categorytools/teskorin.h"
#include "common/suffixcode.h"
#include "common/wordtable.h"
#include "console/console.h"

namespace teskorin {

namespace {

// The pairs of bytes that start a written form of the word table. A name without any of them
// holds no written form, and the table's search is left out for it: most names have none.
class wordstarts {
 public:
  wordstarts() {
    for (const common::wordrow* row = common::wordtable; std::strcmp(row->written, "-99") != 0;
         ++row) {
      size_t n = std::strlen(row->written);
      if (n < 2) {
        always_ = true;
        continue;
      }
      start_.set(size_t(uint8_t(row->written[0]) << 8 | uint8_t(row->written[1])));
    }
  }
  bool mayhold(const std::string& s) const {
    if (always_) return true;
    for (size_t i = 0; i + 1 < s.size(); ++i)
      if (start_.test(size_t(uint8_t(s[i]) << 8 | uint8_t(s[i + 1])))) return true;
    return false;
  }

 private:
  std::bitset<65536> start_;
  bool always_ = false;
};

// Storage for the distinct names that the repeat test points into: blocks that never move, so
// that a name costs no allocation of its own.
class namestore {
 public:
  std::string_view keep(const std::string& s) {
    if (s.empty()) return {};  // the name of 症 alone
    if (room_ < s.size()) {
      size_t size = std::max<size_t>(BLOCK, s.size());
      blocks_.push_back(std::make_unique<char[]>(size));
      next_ = blocks_.back().get();
      room_ = size;
    }
    std::memcpy(next_, s.data(), s.size());
    std::string_view kept(next_, s.size());
    next_ += s.size();
    room_ -= s.size();
    return kept;
  }

 private:
  static constexpr size_t BLOCK = 65536;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  size_t room_ = 0;
};

// The suffix code, then the word table; marked when the name lost a final 症.
void convertname(std::string& s, bool& marked) {
  static const wordstarts words;
  marked = common::applysuffixcode(s) == common::SUFFIXSHO;
  if (words.mayhold(s)) common::replacewords(s);
}

bool separator(char c) {
  return c == '/' || c == '=' || c == '\r' || c == '\n';
}

}  // namespace

namesresult convertnames(const std::string& t3) {
  namesresult r;
  r.conv.reserve(t3.size() + t3.size() / 8);
  r.t44.reserve(t3.size() + t3.size() / 8);
  // The converted names met so far, without the marker: a repeat is found in constant time,
  // where comparing every name with all before it grows with the square of their number.
  namestore names;
  std::unordered_set<std::string_view> disstr;
  disstr.reserve(t3.size() / 8);
  static const std::string bar = "／"_sj;  // follows each repeat on the printer
  std::string token, name;
  const char* p = t3.data();
  const char* const end = p + t3.size();
  while (p < end) {
    if (!separator(*p)) {
      const char* from = p;
      while (p < end && !separator(*p)) ++p;
      token.append(from, size_t(p - from));
      continue;
    }
    char c = *p++;
    // CR and LF are written where they stand and leave the name open.
    if ((c == '/' || c == '=') && !token.empty()) {
      name = token;
      bool marked = false;
      convertname(name, marked);
      ++r.count;
      if (disstr.find(name) == disstr.end()) {
        disstr.insert(names.keep(name));
        r.t44 += name;
      } else {
        r.t44 += REDMARK;
        r.t44 += name;
        r.t44 += WHITEMARK;
        r.repeats += token;
        r.repeats += bar;
        --r.count;
      }
      r.conv += name;
      if (marked) r.conv += common::SUFFIXMARK;
      token.clear();
    }
    r.conv += c;
    r.t44 += c;
  }
  return r;  // a name still open at the end is dropped
}

int convert3() {
  openprinter();
  if (printeroff == 0) prnputs("\n\n重複カテゴリー名\n\n"_sj);
  namesresult r = convertnames(readrest(tem3));
  writebytes(conv, r.conv);
  writebytes(tem44, r.t44);
  if (printeroff == 0)
    for (char c : r.repeats) prnputc(uint8_t(c));
  rewindfile(tem3);
  rewindfile(conv);
  rewindfile(tem44);
  if (printerstream) {
    prnprintf("\n\n登録カテゴリー数=%d\n"_sj, r.count);
    prnclose();
  }
  return r.count;
}

}  // namespace teskorin
