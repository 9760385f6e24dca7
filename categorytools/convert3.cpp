// convert3: every name of TEMP.T3 gets its suffix code and the word table; the converted file
// holds the result with the marker "$" of a final 症, TEMP.T44 the same without markers and with
// repeated names in red, and the printer the repeats as read.
#include <string>
#include <unordered_set>

#include "categorytools/teskorin.h"
#include "common/suffixcode.h"
#include "common/wordtable.h"
#include "console/console.h"

namespace teskorin {

namespace {

// The suffix code, then the word table; marked when the name lost a final 症.
std::string convertname(const std::string& name, bool& marked) {
  std::string s = name;
  marked = common::applysuffixcode(s) == common::SUFFIXSHO;
  common::replacewords(s);
  return s;
}

}  // namespace

namesresult convertnames(const std::string& t3) {
  namesresult r;
  r.conv.reserve(t3.size() + t3.size() / 8);
  r.t44.reserve(t3.size() + t3.size() / 8);
  // The converted names met so far, without the marker: a repeat is found in constant time,
  // where comparing every name with all before it grows with the square of their number.
  std::unordered_set<std::string> disstr;
  std::string token;
  auto closename = [&]() {
    bool marked = false;
    std::string name = convertname(token, marked);
    ++r.count;
    if (disstr.insert(name).second) {
      r.t44 += name;
    } else {
      r.t44 += REDMARK;
      r.t44 += name;
      r.t44 += WHITEMARK;
      r.repeats += token;
      r.repeats += "／"_sj;
      --r.count;
    }
    r.conv += name;
    if (marked) r.conv += common::SUFFIXMARK;
  };
  for (char c : t3) {
    if (c == '/' || c == '=') {
      if (!token.empty()) closename();
      token.clear();
    } else if (c != '\r' && c != '\n') {
      token += c;
      continue;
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
