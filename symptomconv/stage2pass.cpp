// Stage 2 as two byte passes: the line breaks completed (TEMP.T2 to TEMP.T3), then every disease
// name through the word table (TEMP.T3 to the symptom file).
#include <bitset>
#include <cstring>

#include "common/wordtable.h"
#include "console/sjis.h"
#include "symptomconv/stages.h"

namespace pivar {

namespace {

constexpr char CR = '\r', LF = '\n', FF = '\f';

// The code of the character at i of s: a lead byte with the byte after it, else the byte.
uint16_t charcode(const char* s, size_t i, size_t n) {
  uint8_t b = uint8_t(s[i]);
  return (sjislead(b) && i + 1 < n) ? uint16_t(b << 8 | uint8_t(s[i + 1])) : b;
}

// The first characters of the word table's written forms. A name that holds none of them at a
// character boundary is left as it is by every row, so most names need no search of the table.
const std::bitset<65536>& wordstarts() {
  static const std::bitset<65536> starts = [] {
    std::bitset<65536> set;
    for (const common::wordrow* row = common::wordtable; std::strcmp(row->written, "-99") != 0;
         ++row)
      set.set(charcode(row->written, 0, std::strlen(row->written)));
    return set;
  }();
  return starts;
}

void rewrite(std::string& name) {
  const std::bitset<65536>& starts = wordstarts();
  for (size_t i = 0; i < name.size(); i += sjisleadlen(uint8_t(name[i]))) {
    if (starts.test(charcode(name.data(), i, name.size()))) {
      common::replacewords(name);
      return;
    }
  }
}

}  // namespace

void linebreakpass::feed(const char* p, size_t n) {
  size_t i = 0;
  while (i < n) {
    if (waiting) {
      // The byte after a ")", CR or form feed decides the insertion; it is then read as any.
      if (waiting == ')' && p[i] != CR) out += "\r\n";
      if ((waiting == CR || waiting == FF) && p[i] != LF) out += LF;
      waiting = 0;
    }
    size_t j = i;
    while (j < n && p[j] != ')' && p[j] != CR && p[j] != FF) ++j;
    if (j == n) {
      out.append(p + i, n - i);
      return;
    }
    out.append(p + i, j + 1 - i);
    waiting = p[j];
    i = j + 1;
  }
}

void linebreakpass::finish() {
  // No next byte at the end: the insertion is written all the same.
  if (waiting == ')') out += "\r\n";
  if (waiting == CR || waiting == FF) out += LF;
  waiting = 0;
}

void itempass::feed(const char* p, size_t n) {
  size_t i = 0;
  while (i < n) {
    size_t j = i;
    if (!inlist) {
      while (j < n && p[j] != '(' && p[j] != FF) ++j;
      out.append(p + i, j - i);
    } else {
      while (j < n && p[j] != '(' && p[j] != ')' && p[j] != ',') ++j;
      name.append(p + i, j - i);
    }
    if (j == n) return;
    char c = p[j];
    i = j + 1;
    if (c == '(') {
      inlist = true;
      out += '(';
      name.clear();
    } else if (c == FF) {
      out += CR;
    } else {
      rewrite(name);
      out += name;
      out += c;
      name.clear();
      if (c == ')') inlist = false;
    }
  }
}

void itempass::finish() {
  // A list still open at the end cannot come from a stage 1 without errors; its name is kept.
  out += name;
  name.clear();
  inlist = false;
}

std::string linebreakbytes(std::string_view t2) {
  linebreakpass pass;
  pass.feed(t2.data(), t2.size());
  pass.finish();
  return std::move(pass.out);
}

std::string itembytes(std::string_view t3) {
  itempass pass;
  pass.feed(t3.data(), t3.size());
  pass.finish();
  return std::move(pass.out);
}

std::string stage2bytes(std::string_view t2) {
  return itembytes(linebreakbytes(t2));
}

}  // namespace pivar
