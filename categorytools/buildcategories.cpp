// The build of a category tree from a category text: names, parents by depth, top-level groups,
// leaf mode and the "$" marker, with the list operations and the limits of the category file.
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "categorytools/blomet.h"
#include "console/console.h"

namespace blomet {

std::vector<catrecord> scateg, lcateg;

namespace {

[[noreturn]] void cannotgrow(const std::string& what) {
  fatalmessage((what + ":領域拡大ができません"_sj).c_str());
}

void checkroom(const std::vector<int16_t>& list, size_t more, const std::string& what) {
  if (list.size() + more > size_t(LISTLEN)) fataloverflow(what.c_str(), "LISTLEN");
}

// State of one build.
struct buildstate {
  const catkind& kind;
  std::vector<catrecord>& table;
  std::unordered_map<std::string, int16_t> index;  // name to category number
  std::vector<int16_t> allgrp;                     // the current groups
  // Slot d+1: the category placed last at depth d in path mode. Unset slots give no parent.
  int16_t parentstack[CATDEEP + 1];
  long long depth = 0;
  bool lineopen = false;
  bool leafmode = false;
  std::string token;
  bool tokenlong = false;  // the token grew past any name the file may hold
  int lastgroup = -1;
  int n = 0;

  buildstate(const catkind& k, std::vector<catrecord>& t) : kind(k), table(t) {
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
    addsameadress(rec, parent, st.field("[same].adress"));
  }
}

// The category of a name: found, or made as category N.
int16_t findormake(buildstate& st, const std::string& name, bool marker, bool& isnew) {
  auto it = st.index.find(name);
  isnew = it == st.index.end();
  if (!isnew) return it->second;
  if (st.n >= st.kind.limit - 1)
    fatalmessage((std::string(st.kind.limitname) + " over flow").c_str());
  int16_t cat = int16_t(st.n);
  try {
    st.table.emplace_back();
    st.table.back().name = name;
    st.table.back().shoflag = (st.kind.sign && marker) ? 1 : 0;
    st.index.emplace(name, cat);
  } catch (const std::bad_alloc&) {
    fatalnomemory(st.field("[n].name").c_str());
  }
  ++st.n;
  return cat;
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
  std::string name = st.token.substr(0, st.token.find('\0'));
  bool marker = false;
  if (st.kind.sign && !name.empty() && name.back() == '$') {
    name.pop_back();
    marker = true;
  }
  bool cut = st.token.find('\0') != std::string::npos;
  if ((st.tokenlong && !cut) || name.size() > size_t(NAMELEN))
    fataloverflow(st.field("[n].name").c_str(), "NAMELEN");
  bool isnew = false;
  int16_t cat = findormake(st, name, marker, isnew);
  catrecord& rec = st.table[size_t(cat)];

  if (st.leafmode) {
    if (st.depth > CATDEEP) fatalmessage((std::string(st.kind.deepname) + " over flow").c_str());
    int16_t parent = st.parentstack[st.depth];
    if (isnew) {
      copyngroup(rec, st.allgrp, st.field("[n].group"));
      rec.adress.assign(1, parent);
    } else {
      mergesamegroup(rec, st.allgrp, st.field("[same].group"));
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
      copyngroup(rec, st.allgrp, st.field("[n].group"));
    } else {
      setparent(st, rec, parent);
      mergesamegroup(rec, st.allgrp, st.field("[same].group"));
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
  std::vector<int16_t> missing;
  for (int16_t g : allgrp) {
    bool have = false;
    for (int16_t v : rec.group) have = have || v == g;
    if (!have) missing.push_back(g);
  }
  checkroom(rec.group, missing.size(), what);
  try {
    rec.group.insert(rec.group.end(), missing.begin(), missing.end());
  } catch (const std::bad_alloc&) {
    cannotgrow(what);
  }
}

int buildcategories(const catkind& kind, std::vector<catrecord>& table, FILE* text,
                    const char* textpath) {
  table.clear();
  buildstate st(kind, table);
  // No name longer than this can be held; the token keeps only as much, so a hostile line
  // without separators cannot exhaust memory before its overflow message.
  const size_t tokenroom = size_t(NAMELEN) + 2;
  int c;
  while ((c = std::getc(text)) != EOF) {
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
    } else if (c == '\r') {
      std::getc(text);  // the LF, or whatever stands there
      st.lineopen = false;
      st.depth = 0;
    } else if (st.lineopen) {
      if (st.token.size() < tokenroom)
        st.token.push_back(char(c));
      else
        st.tokenlong = true;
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
