// The two kinds of category build, sign and location, and the choice of kind by the text path.
#include <cstdint>
#include <string>

#include "categorytools/blomet.h"
#include "console/sjis.h"

namespace blomet {

const catkind signkind{true, "scateg", SCATE, "SCATE", "SCATDEEP", "aisign.bin", "aisign.tmp"};
const catkind locakind{false, "lcateg", LCATE, "LCATE", "LCATDEEP", "ailoca.bin", "ailoca.tmp"};

namespace {

// The part of a path behind its last "\", "/" or ":", found at character boundaries so that a
// trail byte 5Ch is never taken for a separator.
std::string filenamepart(const std::string& path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); i += sjischarlen(path, i)) {
    char b = path[i];  // a lead byte is none of these
    if (b == '\\' || b == '/' || b == ':') start = i + 1;
  }
  return path.substr(start);
}

const catkind* kindof(const std::string& s) {
  if (s.find("scateg") != std::string::npos) return &signkind;
  if (s.find("lcateg") != std::string::npos) return &locakind;
  return nullptr;
}

}  // namespace

// The file name decides first, so that a work directory named like the other kind cannot choose
// the wrong category file.
const catkind* choosekind(const std::string& textpath) {
  if (const catkind* k = kindof(filenamepart(textpath))) return k;
  return kindof(textpath);
}

}  // namespace blomet
