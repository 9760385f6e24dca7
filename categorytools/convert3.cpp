// convert3: every name of TEMP.T3 gets its suffix code and the word table; the converted file
// holds the result with the marker "$" of a final 症, TEMP.T44 the same without markers and with
// repeated names in red, and the printer the repeats as read.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "categorytools/bytepass.h"
#include "categorytools/teskorin.h"
#include "common/suffixcode.h"
#include "common/wordtable.h"
#include "console/console.h"

namespace teskorin {

namespace {

// The distinct names met so far, so that a repeat is found in constant time, where comparing
// every name with all before it grows with the square of their number. The set keeps only the
// places of the names in the text that holds each of them once (TEMP.T44), so that a name costs
// no copy of its own: an open-addressed table of entry numbers, linear probing, at most half
// full.
class nameset {
 public:
  nameset(const std::string& text, size_t expected) : text_(text) {
    entries_.reserve(expected);
    rehash(std::bit_ceil(std::max<size_t>(64, 2 * expected)));
  }

  // Unless a name equal to s is in the set, takes s in as the bytes that the caller writes at
  // `at` of the text, and returns true.
  bool insert(std::string_view s, size_t at) {
    size_t i = hash(s) & mask_;
    for (; slots_[i] != 0; i = (i + 1) & mask_)
      if (name(entries_[slots_[i] - 1]) == s) return false;
    entries_.push_back({at, s.size()});
    slots_[i] = uint32_t(entries_.size());
    if (2 * entries_.size() > slots_.size()) rehash(2 * slots_.size());
    return true;
  }

 private:
  struct entry {
    size_t at, size;  // in text_
  };

  static size_t hash(std::string_view s) { return std::hash<std::string_view>{}(s); }
  std::string_view name(const entry& e) const {
    return std::string_view(text_).substr(e.at, e.size);
  }
  void rehash(size_t size) {
    slots_.assign(size, 0);
    mask_ = size - 1;
    for (size_t n = 0; n < entries_.size(); ++n) {
      size_t i = hash(name(entries_[n])) & mask_;
      while (slots_[i] != 0) i = (i + 1) & mask_;
      slots_[i] = uint32_t(n + 1);
    }
  }

  const std::string& text_;
  std::vector<uint32_t> slots_;  // entry number + 1 (an entry takes 16 bytes); 0: free
  size_t mask_ = 0;
  std::vector<entry> entries_;
};

// The suffix code, then the word table; marked when the name lost a final 症.
void convertname(std::string& s, bool& marked) {
  marked = common::applysuffixcode(s) == common::SUFFIXSHO;
  common::replacewords(s);
}

// The bytes that end a name ("/", "=") or stand between its parts (CR, LF).
constexpr byteset separators = bytesof({'/', '=', '\r', '\n'});
bool separator(char c) {
  return separators[uint8_t(c)];
}

}  // namespace

namesresult convertnames(const std::string& t3) {
  namesresult r;
  r.conv.reserve(t3.size() + t3.size() / 8);
  r.t44.reserve(t3.size() + t3.size() / 8);
  nameset disstr(r.t44, t3.size() / 16);   // the converted names met so far, without the marker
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
      if (disstr.insert(name, r.t44.size())) {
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
