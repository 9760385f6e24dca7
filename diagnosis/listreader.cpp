// The disease lists of a symptom file as the two searches read them, and the match of a list's
// tokens against a searched name.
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

int ListReader::nextbyte() {
  if (pos_ == len_) {
    if (ended_ || !f_) return EOF;
    len_ = std::fread(buf_, 1, sizeof buf_, f_);
    pos_ = 0;
    if (len_ == 0) {
      ended_ = true;
      return EOF;
    }
  }
  uint8_t b = uint8_t(buf_[pos_++]);
  if (b == 0 && stopatzero_) {
    ended_ = true;
    pos_ = len_ = 0;
    return EOF;
  }
  return b;
}

bool ListReader::nextlist() {
  for (int c; (c = nextbyte()) != EOF;) {
    if (c == '#') {
      if (item < INT_MAX) ++item;
      state_ = INTEXT;
      text.clear();
    } else if (c == '(' && state_ == INTEXT) {
      state_ = INLIST;
      list.clear();
    } else if (c == ')') {
      if (state_ == INLIST) {
        state_ = OUTSIDE;
        return true;
      }
    } else if (state_ == INLIST) {
      list.push_back(char(c));
    } else if (state_ == INTEXT && keeptext_) {
      text.push_back(char(c));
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

bool findtoken(const std::string& list, const std::string& key, std::string& token) {
  // "," is never the second byte of a double-byte character: a byte search cuts exactly.
  for (size_t i = 0; i < list.size();) {
    size_t comma = list.find(',', i);
    if (comma == std::string::npos) comma = list.size();
    if (comma > i) {
      std::string written = list.substr(i, comma - i);
      std::string k = diseasekey(written);
      if (k.size() >= key.size() && k.compare(0, key.size(), key) == 0 && !isexcept(k, key)) {
        token = std::move(written);
        return true;
      }
    }
    i = comma + 1;
  }
  return false;
}

}  // namespace nolu
