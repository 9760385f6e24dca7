// The build of a category tree from a category text: names, parents by depth, top-level groups,
// leaf mode and the "$" marker, with the list operations and the limits of the category file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "categorytools/blomet.h"
#include "console/console.h"

namespace blomet {

// Never destroyed: the tables live until the program ends, and freeing thousands of lists on
// the way out would only cost time.
std::vector<catrecord>& scateg = *new std::vector<catrecord>;
std::vector<catrecord>& lcateg = *new std::vector<catrecord>;

namespace {

[[noreturn]] void cannotgrow(const std::string& what) {
  fatalmessage((what + ":領域拡大ができません"_sj).c_str());
}

void checkroom(const std::vector<int16_t>& list, size_t more, const std::string& what) {
  if (list.size() + more > size_t(LISTLEN)) fataloverflow(what.c_str(), "LISTLEN");
}

// The text's bytes in blocks: one read a block, not a locked stdio call a byte, and the bytes
// between two separators taken as one run.
struct textreader {
  FILE* f;
  unsigned char block[TEXTBLOCK];
  size_t at = 0, held = 0;
  bool ended = false;

  explicit textreader(FILE* text) : f(text) {}
  // False at the end of the text (or at a read error: ferror tells them apart).
  bool more() {
    if (at == held && !ended) {
      held = std::fread(block, 1, sizeof block, f);
      at = 0;
      ended = held < sizeof block;
    }
    return at < held;
  }
  int next() { return more() ? block[at++] : EOF; }
  // The next "/", "=" or CR, or EOF; the bytes before it are appended to token when one is
  // given, as far as room allows (cut tells that some did not fit).
  int nextspecial(std::string* token, size_t room, bool& cut) {
    while (more()) {
      size_t from = at, end = at, stop = held;  // locals: the byte reads could alias members
      while (end < stop && !special[block[end]]) ++end;
      at = end;
      if (token && end > from) {
        size_t take = std::min(end - from, room - token->size());
        token->append(reinterpret_cast<const char*>(block) + from, take);
        if (take < end - from) cut = true;
      }
      if (end < held) return block[at++];
    }
    return EOF;
  }
  static constexpr auto special = [] {
    std::array<bool, 256> t{};
    t['/'] = t['='] = t['\r'] = true;
    return t;
  }();
};

// The room a record's list gets at first: the allocator's smallest block holds as many.
constexpr size_t SMALLLIST = 8;

// Category numbers by name, by open addressing: a name's slot is found from its hash, stepping
// past slots of other names. The names stay in the table and are compared there byte for byte,
// as the build compares names; no slot list grows, since the table's limit is known.
struct nameindex {
  std::vector<int16_t> slots;  // a category number, or -1 for an empty slot
  size_t mask = 0;

  void init(int most) {
    size_t size = 1;
    while (size < 2 * size_t(most)) size <<= 1;  // at most half full
    slots.assign(size, -1);
    mask = size - 1;
  }
  // The slot holding name's category, or the empty slot where it belongs.
  int16_t& slot(const std::vector<catrecord>& table, std::string_view name) {
    size_t i = std::hash<std::string_view>()(name);
    i &= mask;
    while (slots[i] >= 0 && table[size_t(slots[i])].name != name) i = (i + 1) & mask;
    return slots[i];
  }
};

// State of one build.
struct buildstate {
  const catkind& kind;
  std::vector<catrecord>& table;
  nameindex index;              // name to category number
  std::vector<int16_t> allgrp;  // the current groups
  // Slot d+1: the category placed last at depth d in path mode. Unset slots give no parent.
  int16_t parentstack[CATDEEP + 1];
  long long depth = 0;
  bool lineopen = false;
  bool leafmode = false;
  std::string token;
  bool tokenlong = false;  // the token grew past any name the file may hold
  int lastgroup = -1;
  int n = 0;
  // The table's fields as the overflow messages name them, made once rather than per name.
  const std::string namefield, newgroupfield, samegroupfield, sameadressfield;

  buildstate(const catkind& k, std::vector<catrecord>& t)
      : kind(k),
        table(t),
        namefield(field("[n].name")),
        newgroupfield(field("[n].group")),
        samegroupfield(field("[same].group")),
        sameadressfield(field("[same].adress")) {
    for (int16_t& slot : parentstack) slot = NOPARENT;
  }
  std::string field(const char* f) const { return std::string(kind.table) + f; }
};

// The adress update of a category met again: a top-level category loses its NOPARENT, any
// other gains one more parent. An unset slot adds no parent.
void setparent(buildstate& st, catrecord& rec, int16_t parent) {
  if (parent == NOPARENT) {
    if (rec.adress.empty()) rec.adress.push_back(NOPARENT);
    return;
  }
  if (!rec.adress.empty() && rec.adress[0] == NOPARENT) {
    rec.adress.assign(1, parent);
  } else {
    addsameadress(rec, parent, st.sameadressfield);
  }
}

// The category of a name: found, or made as category N.
int16_t findormake(buildstate& st, std::string_view name, bool marker, bool& isnew) {
  int16_t& slot = st.index.slot(st.table, name);
  isnew = slot < 0;
  if (!isnew) return slot;
  if (st.n >= st.kind.limit - 1)
    fatalmessage((std::string(st.kind.limitname) + " over flow").c_str());
  try {
    st.table.emplace_back();
    st.table.back().name = name;
    st.table.back().shoflag = (st.kind.sign && marker) ? 1 : 0;
  } catch (const std::bad_alloc&) {
    fatalnomemory(st.namefield.c_str());
  }
  // Room for a few values from the start, so that the lists seldom grow one value at a time.
  catrecord& rec = st.table.back();
  try {
    rec.adress.reserve(SMALLLIST);
  } catch (const std::bad_alloc&) {
    fatalnomemory(st.field("[j].adress").c_str());
  }
  try {
    rec.group.reserve(SMALLLIST);
  } catch (const std::bad_alloc&) {
    fatalnomemory(st.field("[j].group").c_str());
  }
  slot = int16_t(st.n);
  return int16_t(st.n++);
}

void setallgrp(buildstate& st, const std::vector<int16_t>& groups) {
  try {
    st.allgrp = groups;
  } catch (const std::bad_alloc&) {
    fatalnomemory("allgrp:alloca");
  }
}

// Closes the token as a name; separator is the "/" or "=" that ended it.
void closename(buildstate& st, int separator) {
  // A name is a C string in the file: it ends at its first 0 byte.
  size_t end = st.token.find('\0');
  bool cut = end != std::string::npos;
  std::string_view name = std::string_view(st.token).substr(0, end);
  bool marker = false;
  if (st.kind.sign && !name.empty() && name.back() == '$') {
    name.remove_suffix(1);
    marker = true;
  }
  if ((st.tokenlong && !cut) || name.size() > size_t(NAMELEN))
    fataloverflow(st.namefield.c_str(), "NAMELEN");
  bool isnew = false;
  int16_t cat = findormake(st, name, marker, isnew);
  catrecord& rec = st.table[size_t(cat)];

  if (st.leafmode) {
    if (st.depth > CATDEEP) fatalmessage((std::string(st.kind.deepname) + " over flow").c_str());
    int16_t parent = st.parentstack[st.depth];
    if (isnew) {
      copyngroup(rec, st.allgrp, st.newgroupfield);
      rec.adress.assign(1, parent);
    } else {
      mergesamegroup(rec, st.allgrp, st.samegroupfield);
      setparent(st, rec, parent);
    }
    if (separator == '/') st.leafmode = false;
    return;
  }

  if (st.depth >= CATDEEP) fatalmessage((std::string(st.kind.deepname) + " over flow").c_str());
  if (st.depth > 1) {
    int16_t parent = st.parentstack[st.depth];
    if (isnew) {
      rec.adress.assign(1, parent);
      copyngroup(rec, st.allgrp, st.newgroupfield);
    } else {
      setparent(st, rec, parent);
      mergesamegroup(rec, st.allgrp, st.samegroupfield);
    }
  } else if (st.depth == 1) {
    if (isnew) {
      ++st.lastgroup;
      rec.adress.assign(1, NOPARENT);
      rec.group.assign(1, int16_t(st.lastgroup));
      setallgrp(st, rec.group);
    } else {
      // A child met at depth 1 stays a child: only its groups become current.
      setallgrp(st, rec.group);
    }
  }
  // Depth 0 is a name left open at the end of the line before: it joins nothing.
  st.parentstack[st.depth + 1] = cat;
  ++st.depth;
  if (separator == '=') st.leafmode = true;
}

}  // namespace

void addsameadress(catrecord& rec, int16_t parent, const std::string& what) {
  checkroom(rec.adress, 1, what);
  try {
    rec.adress.push_back(parent);
  } catch (const std::bad_alloc&) {
    cannotgrow(what);
  }
}

void copyngroup(catrecord& rec, const std::vector<int16_t>& allgrp, const std::string& what) {
  if (allgrp.size() > size_t(LISTLEN)) fataloverflow(what.c_str(), "LISTLEN");
  try {
    rec.group = allgrp;
  } catch (const std::bad_alloc&) {
    cannotgrow(what);
  }
}

void mergesamegroup(catrecord& rec, const std::vector<int16_t>& allgrp, const std::string& what) {
  auto held = [&](int16_t g, size_t count) {
    for (size_t i = 0; i < count; ++i)
      if (rec.group[i] == g) return true;
    return false;
  };
  // Counted first, so that the common case (every group held) allocates nothing.
  const size_t before = rec.group.size();
  size_t missing = 0;
  for (int16_t g : allgrp) missing += !held(g, before);
  if (missing == 0) return;
  checkroom(rec.group, missing, what);
  try {
    rec.group.reserve(before + missing);
    for (int16_t g : allgrp)
      if (!held(g, before)) rec.group.push_back(g);
  } catch (const std::bad_alloc&) {
    cannotgrow(what);
  }
}

int buildcategories(const catkind& kind, std::vector<catrecord>& table, FILE* text,
                    const char* textpath) {
  table.clear();
  buildstate st(kind, table);
  try {  // room for the most categories the kind holds, so nothing moves as the table grows
    table.reserve(size_t(kind.limit - 1));
    st.index.init(kind.limit - 1);
  } catch (const std::bad_alloc&) {
    fatalnomemory(st.namefield.c_str());
  }
  // No name longer than this can be held; the token keeps only as much, so a hostile line
  // without separators cannot exhaust memory before its overflow message.
  const size_t tokenroom = size_t(NAMELEN) + 2;
  textreader in(text);
  int c;
  // Bytes of a name are collected only while the line is open.
  while ((c = in.nextspecial(st.lineopen ? &st.token : nullptr, tokenroom, st.tokenlong)) != EOF) {
    if (c == '/' || c == '=') {
      st.lineopen = true;
      if (st.token.empty()) {
        if (!st.leafmode) ++st.depth;
        st.leafmode = c == '=';
      } else {
        closename(st, c);
        st.token.clear();
        st.tokenlong = false;
      }
    } else {      // CR
      in.next();  // the LF, or whatever stands there
      st.lineopen = false;
      st.depth = 0;
    }
  }
  if (std::ferror(text)) fatalreaderror(textpath);
  return st.n;
}

int buildscateg(FILE* text, const char* textpath) {
  return buildcategories(signkind, scateg, text, textpath);
}

int buildlcateg(FILE* text, const char* textpath) {
  return buildcategories(locakind, lcateg, text, textpath);
}

}  // namespace blomet
