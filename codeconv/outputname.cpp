// The names GANTRIX derives: the converted file's from argument 1, the work files' from the
// work directory.
#include "codeconv/gantrix.h"
#include "console/sjis.h"

namespace gantrix {

std::string outputname(const std::string& arg1) {
  // Components are split by characters, since 0x5C is also a trail byte; a drive "X:" and a
  // trailing separator end no name.
  std::string last, part;
  for (size_t i = 0; i < arg1.size();) {
    size_t len = sjischarlen(arg1, i);
    char c = arg1[i];
    if (len == 1 && (c == '\\' || c == '/' || (c == ':' && i == 1))) {
      if (!part.empty()) last = part;
      part.clear();
    } else {
      part.append(arg1, i, len);
    }
    i += len;
  }
  if (!part.empty()) last = part;
  return last.substr(0, last.find('.')) + ".qd";
}

std::string workpath(const std::string& dir, const char* name) {
  if (dir.empty()) return name;
  // The last byte is a separator only when it is not the trail byte of a character.
  bool ends = sjisboundary(dir, dir.size() - 1) && (dir.back() == '\\' || dir.back() == '/');
  return dir + (ends ? "" : "\\") + name;
}

}  // namespace gantrix
