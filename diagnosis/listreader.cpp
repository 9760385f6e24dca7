// The disease lists of a symptom file as the two searches read them, and the match of a list's
// tokens against a searched name.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/search.h"
#include "platform/dosfs.h"

namespace nolu {

namespace {
// Where the reader stands: outside any item's text and list (the preamble, or after a list),
// in an item's text, or in its disease list.
enum { OUTSIDE, INTEXT, INLIST };
}  // namespace

bool ListReader::open(const std::string& filepath) {
  close();
  // Only a regular file: a FIFO or a device named like a symptom file must not block the search.
  f_ = plat::dosfopen(filepath, "rb", plat::DOSF_REGULAR);
  if (!f_) return false;
  path_ = filepath;
  item = 0;
  text.clear();
  list.clear();
  pos_ = len_ = 0;
  state_ = OUTSIDE;
  ended_ = false;
  return true;
}

bool ListReader::fill() {
  if (pos_ < len_) return true;
  if (ended_ || !f_) return false;
  len_ = std::fread(buf_, 1, sizeof buf_, f_);
  pos_ = 0;
  if (len_ == 0) ended_ = true;
  return len_ > 0;
}

namespace {
// The bytes that end a run of plain bytes, by state, with and without the zero byte: everything
// between them is taken in one piece.
struct StopTable {
  bool at[256] = {};
};

const StopTable& stops(int state, bool zero) {
  static const auto tables = [] {
    std::array<StopTable, 6> t{};
    for (int z = 0; z < 2; ++z) {
      for (int st : {OUTSIDE, INTEXT, INLIST}) {
        StopTable& s = t[size_t(st * 2 + z)];
        s.at[uint8_t('#')] = true;
        s.at[0] = z == 1;
        if (st == INTEXT) s.at[uint8_t('(')] = true;
        if (st != OUTSIDE) s.at[uint8_t(')')] = true;
      }
    }
    return t;
  }();
  return tables[size_t(state * 2 + (zero ? 1 : 0))];
}
}  // namespace

bool ListReader::nextlist() {
  while (fill()) {
    const bool* stop = stops(state_, stopatzero_).at;
    size_t run = pos_;
    while (run < len_ && !stop[uint8_t(buf_[run])]) ++run;
    if (state_ == INLIST)
      list.append(buf_ + pos_, run - pos_);
    else if (state_ == INTEXT && keeptext_)
      text.append(buf_ + pos_, run - pos_);
    pos_ = run;
    if (pos_ == len_) continue;
    char c = buf_[pos_++];
    if (c == '\0') {  // the end of the text, where it ends at a zero byte
      ended_ = true;
      pos_ = len_ = 0;
      return false;
    }
    if (c == '#') {
      if (item < INT_MAX) ++item;
      state_ = INTEXT;
      text.clear();
    } else if (c == '(') {  // only in an item's text
      state_ = INLIST;
      list.clear();
    } else if (c == ')' && state_ == INLIST) {  // in a text it is dropped
      state_ = OUTSIDE;
      return true;
    }
  }
  return false;
}

void ListReader::close() {
  if (!f_) return;
  bool failed = std::ferror(f_) != 0;
  plat::dosfclose(f_);
  f_ = nullptr;
  if (failed) fatalreaderror(path_.c_str());
}

ListReader::~ListReader() {
  if (f_) plat::dosfclose(f_);
}

namespace {
// Whether the key of the name of n bytes at p (the name reversed by characters, less one leading
// 症) begins with key, found without building it: most tokens differ at the first byte.
bool keybegins(const char* p, size_t n, const std::string& key) {
  static const std::string sho = "症"_sj;
  if (n < key.size()) return false;  // the key of a name is never longer than the name
  // The key's first byte starts the name's last character, or the one before a final 症: it
  // stands among the name's last four bytes. Most names fail here.
  if (!key.empty()) {
    bool near = false;
    for (size_t b = n > 4 ? n - 4 : 0; b < n; ++b) near = near || p[b] == key[0];
    if (!near) return false;
  }
  constexpr int MAXCHARS = 128;
  size_t start[MAXCHARS];
  int count = 0;
  for (size_t i = 0; i < n; i += (sjislead(uint8_t(p[i])) && i + 1 < n) ? 2 : 1) {
    if (count == MAXCHARS) {
      std::string k = diseasekey(std::string(p, n));
      return k.size() >= key.size() && k.compare(0, key.size(), key) == 0;
    }
    start[count++] = i;
  }
  int c = count - 1;
  if (c >= 0 && n - start[c] == 2 && p[start[c]] == sho[0] && p[start[c] + 1] == sho[1]) --c;
  size_t k = 0;
  for (; c >= 0 && k < key.size(); --c) {
    size_t len = (c + 1 < count ? start[c + 1] : n) - start[c];
    for (size_t b = 0; b < len && k < key.size(); ++b, ++k)
      if (p[start[c] + b] != key[k]) return false;
  }
  return k == key.size();
}
}  // namespace

bool findtoken(const std::string& list, const std::string& key, std::string& token) {
  // "," is never the second byte of a double-byte character: a byte search cuts exactly.
  for (size_t i = 0; i < list.size();) {
    size_t comma = list.find(',', i);
    if (comma == std::string::npos) comma = list.size();
    if (comma > i && keybegins(list.data() + i, comma - i, key)) {
      std::string written = list.substr(i, comma - i);
      if (!isexcept(diseasekey(written), key)) {
        token = std::move(written);
        return true;
      }
    }
    i = comma + 1;
  }
  return false;
}

}  // namespace nolu
