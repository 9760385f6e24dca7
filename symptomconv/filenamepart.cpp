// The file-name part of a path and its extension replaced, found at character boundaries so that
// a "\" or "." inside a double-byte character or a directory name never moves a file elsewhere.
#include "console/sjis.h"
#include "symptomconv/pivar.h"

namespace pivar {

namespace {
// Where the file-name part of path begins.
size_t namestart(const std::string& path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); i += sjischarlen(path, i))
    if (path[i] == '\\' || path[i] == ':') start = i + 1;
  return start;
}
}  // namespace

std::string filenamepart(const std::string& path) {
  return path.substr(namestart(path));
}

bool replaceextension(const std::string& path, const char* ext, std::string& out) {
  size_t start = namestart(path);
  for (size_t i = start; i < path.size(); i += sjischarlen(path, i)) {
    if (path[i] == '.') {
      out = path.substr(0, i) + ext;
      return true;
    }
  }
  return false;
}

}  // namespace pivar
