// The category file: the reader of its columns and the bytes the builder writes.
#include "common/categoryfile.h"

#include <algorithm>

namespace common {

namespace {

// One category file being read. The first failure stops every further read, so nothing is read
// past a damage.
struct catreader {
  FILE* f;
  catfileresult failure = catfileresult::ok;

  bool failed() const { return failure != catfileresult::ok; }
  int byte() {
    if (failed()) return 0;
    int c = std::getc(f);
    if (c != EOF) return c;
    failure = std::ferror(f) ? catfileresult::readerror : catfileresult::damaged;
    return 0;
  }
  int16_t value() {
    int hi = byte();
    return int16_t(uint16_t(hi << 8 | byte()));
  }
  std::vector<int16_t> list() {
    std::vector<int16_t> values;
    for (;;) {
      int16_t v = value();
      if (failed() || v == LISTEND) return values;
      if (int(values.size()) == LISTLEN) {
        failure = catfileresult::damaged;
        return values;
      }
      values.push_back(v);
    }
  }
  std::string name() {
    std::string s;
    for (int c = byte(); !failed() && c != 0; c = byte()) {
      if (int(s.size()) == NAMELEN) {
        failure = catfileresult::damaged;
        return s;
      }
      s.push_back(char(c));
    }
    return s;
  }
};

// Stores v high byte first at p; returns the byte after it.
uint8_t* put16(uint8_t* p, int16_t v) {
  uint16_t u = uint16_t(v);
  p[0] = uint8_t(u >> 8);
  p[1] = uint8_t(u & 0xFF);
  return p + 2;
}

uint8_t* putlist(uint8_t* p, const std::vector<int16_t>& list) {
  for (int16_t v : list) p = put16(p, v);
  return put16(p, LISTEND);
}

}  // namespace

catfileresult readcategoryfile(FILE* f, bool sign, int limit, std::vector<catrecord>& table) {
  catreader in{f};
  int n = uint16_t(in.value());
  if (in.failed()) return in.failure;
  if (n > limit) return catfileresult::damaged;
  table.assign(size_t(n), catrecord{});
  for (catrecord& rec : table) {
    rec.adress = in.list();
    if (in.failed()) return in.failure;
    for (int16_t p : rec.adress)
      if (p != NOPARENT && (p < 0 || p >= n)) return catfileresult::damaged;
  }
  for (catrecord& rec : table) rec.group = in.list();
  for (catrecord& rec : table) rec.name = in.name();
  for (catrecord& rec : table) rec.work = int16_t(in.byte());
  if (in.failed()) return in.failure;
  if (sign) {
    // A file without this column (a location file under the sign name) reads as "no flag".
    for (catrecord& rec : table) {
      int c = std::getc(f);
      rec.shoflag = int16_t(c == EOF ? -1 : c);
    }
  }
  return std::ferror(f) ? catfileresult::readerror : catfileresult::ok;
}

std::vector<uint8_t> categoryfilebytes(const std::vector<catrecord>& table, int n, bool sign) {
  // The length first, so that the columns are stored straight into one buffer.
  size_t size = 2 + size_t(n) * (sign ? 2 : 1);
  for (int i = 0; i < n; ++i) {
    const catrecord& rec = table[size_t(i)];
    size += 2 * (rec.adress.size() + rec.group.size() + 2) + rec.name.size() + 1;
  }
  std::vector<uint8_t> out(size);
  uint8_t* p = put16(out.data(), int16_t(uint16_t(n)));
  for (int i = 0; i < n; ++i) p = putlist(p, table[size_t(i)].adress);
  for (int i = 0; i < n; ++i) p = putlist(p, table[size_t(i)].group);
  for (int i = 0; i < n; ++i) {
    const std::string& name = table[size_t(i)].name;
    p = std::copy(name.begin(), name.end(), p);
    *p++ = 0;
  }
  for (int i = 0; i < n; ++i) *p++ = uint8_t(table[size_t(i)].work & 0xFF);
  if (sign)
    for (int i = 0; i < n; ++i) *p++ = uint8_t(table[size_t(i)].shoflag & 0xFF);
  return out;
}

}  // namespace common
