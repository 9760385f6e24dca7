// DOS paths to host paths and the DOS file services on them: open and close-all, the directory
// search with DOS wildcards, access tests, delete, rename and file times.
#include "platform/dosfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/cp932.h"

namespace plat {

namespace {

uint64_t fscalls = 0;  // every call below that looks up a path or reads a status

int countedstat(const std::string& path, struct stat& st) {
  ++fscalls;
  return stat(path.c_str(), &st);
}

int countedlstat(const std::string& path, struct stat& st) {
  ++fscalls;
  return lstat(path.c_str(), &st);
}

DIR* countedopendir(const std::string& path) {
  ++fscalls;
  return opendir(path.c_str());
}

bool isseparator(char c) {
  return c == '\\' || c == '/';
}

bool isasciiletter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char upperascii(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Length of the character at s[i]: 2 for a lead byte with a byte after it, else 1.
size_t charlen(const std::string& s, size_t i) {
  return (sjisleadbyte(uint8_t(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

// ASCII letters to upper case at character boundaries only, so that a trail byte in 40h-7Eh is
// never changed. Safe for UTF-8 names too, whose multi-byte sequences have no ASCII bytes.
std::string foldname(const std::string& s) {
  std::string out = s;
  for (size_t i = 0; i < out.size();) {
    size_t n = charlen(out, i);
    if (n == 1) out[i] = upperascii(out[i]);
    i += n;
  }
  return out;
}

struct DosPath {
  std::string root;  // host directory of the drive, or empty for a relative path
  bool rooted = false;
  std::vector<std::string> parts;  // Shift-JIS components
};

// The host directory of drive X: DOSCON_DRIVE_X, or the host root.
std::string driveroot(char drive) {
  std::string var = "DOSCON_DRIVE_";
  var += upperascii(drive);
  const char* v = std::getenv(var.c_str());
  return (v && *v) ? std::string(v) : std::string("/");
}

// Adds one component. Below a drive's root "." and ".." are resolved here, and ".." at the root
// stays there, as on DOS: no path reaches above the directory a drive stands for.
void addpart(DosPath& p, const std::string& part) {
  if (!p.rooted || (part != "." && part != "..")) {
    p.parts.push_back(part);
  } else if (part == ".." && !p.parts.empty()) {
    p.parts.pop_back();
  }
}

// Splits a DOS path. "X:" (and "X:name", taken as "X:\name" since no drive has a current
// directory of its own here) starts at the drive's mapping. A leading "\" without a drive starts at
// the mapping of drive C, the suite's current drive, which is the host root when C is not set.
DosPath parsedos(std::string s) {
  DosPath p;
  s = s.substr(0, s.find('\0'));  // a C string ends there for every caller
  size_t i = 0;
  if (s.size() >= 2 && s[1] == ':' && isasciiletter(s[0])) {
    p.root = driveroot(s[0]);
    p.rooted = true;
    i = 2;
  } else if (!s.empty() && isseparator(s[0])) {
    p.root = driveroot('C');
    p.rooted = true;
  }
  std::string part;
  while (i < s.size()) {
    size_t n = charlen(s, i);
    if (n == 1 && isseparator(s[i])) {
      if (!part.empty()) addpart(p, part);
      part.clear();
    } else {
      part.append(s, i, n);
    }
    i += n;
  }
  if (!part.empty()) addpart(p, part);
  return p;
}

std::string joinhost(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

bool entryexists(const std::string& path) {
  struct stat st;
  return countedlstat(path, st) == 0;
}

// The entry of names equal to name without case, the lowest in byte order when several are.
bool foldedmatch(const std::vector<std::string>& names, const std::string& name,
                 std::string& best) {
  const std::string want = foldname(name);
  bool found = false;
  for (const std::string& cand : names) {
    if (foldname(cand) == want && (!found || cand < best)) {
      best = cand;
      found = true;
    }
  }
  return found;
}

// The UTF-8 form of a DOS component (raw bytes when it has none).
std::string utf8name(const std::string& part) {
  std::string name;
  if (!sjistoutf8(part, name)) name = part;
  return name;
}

// The host name of one DOS component inside host directory dir: the UTF-8 form; when no entry
// has exactly that name, the entry equal to it without case; else the name as it is, for a file
// to be created.
std::string hostcomponent(const std::string& dir, const std::string& part) {
  if (part == "." || part == "..") return part;
  std::string name = utf8name(part);
  if (entryexists(joinhost(dir, name))) return name;
  DIR* d = countedopendir(dir.empty() ? "." : dir);
  if (!d) return name;
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) names.emplace_back(e->d_name);
  closedir(d);
  std::string best;
  return foldedmatch(names, name, best) ? best : name;
}

// hostcomponent answered from the names of dir just read (sorted), without looking again.
std::string hostcomponentin(const std::vector<std::string>& names, const std::string& part) {
  std::string name = utf8name(part);
  if (std::binary_search(names.begin(), names.end(), name)) return name;
  std::string best;
  return foldedmatch(names, name, best) ? best : name;
}

std::string hostof(const DosPath& p) {
  std::string path = p.root;
  for (const auto& part : p.parts) path = joinhost(path, hostcomponent(path, part));
  return path;
}

std::vector<FILE*>& openstreams() {
  static std::vector<FILE*> streams;
  return streams;
}

void packtime(time_t t, uint16_t& date, uint16_t& time) {
  struct tm tm {};
  bool known = localtime_r(&t, &tm) != nullptr;
  int year = tm.tm_year + 1900;
  if (!known || year < 1980) {  // DOS dates start in 1980
    date = (1 << 5) | 1;
    time = 0;
    return;
  }
  if (year > 2107) {
    date = uint16_t((127 << 9) | (12 << 5) | 31);
    time = uint16_t((23 << 11) | (59 << 5) | 29);
    return;
  }
  date = uint16_t(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  time = uint16_t((tm.tm_hour << 11) | (tm.tm_min << 5) | (std::min(tm.tm_sec, 59) / 2));
}

// One field (name or extension) of a DOS wildcard: "*" matches the rest of the field, "?" one
// character or the end of the field (DOS pads names with blanks), letters without case.
bool matchfield(const std::string& pat, const std::string& name) {
  size_t i = 0, j = 0;
  while (i < pat.size()) {
    size_t pn = charlen(pat, i);
    if (pn == 1 && pat[i] == '*') return true;
    if (pn == 1 && pat[i] == '?') {
      if (j < name.size()) j += charlen(name, j);
      i += 1;
      continue;
    }
    if (j >= name.size()) return false;
    size_t nn = charlen(name, j);
    if (pn != nn) return false;
    if (pn == 1 ? upperascii(pat[i]) != upperascii(name[j]) : pat.compare(i, 2, name, j, 2) != 0)
      return false;
    i += pn;
    j += nn;
  }
  return j == name.size();
}

// Position of the last "." at a character boundary, or npos.
size_t lastdot(const std::string& s) {
  size_t dot = std::string::npos;
  for (size_t i = 0; i < s.size(); i += charlen(s, i))
    if (s[i] == '.') dot = i;
  return dot;
}

// A host name the directory search may return: a Shift-JIS form without control bytes or a "\"
// separator, no drive-like "X:" start, and reached again when the program opens it by that name
// (names: every name of its directory, sorted).
bool dosname(const std::vector<std::string>& names, const std::string& host, std::string& sjis) {
  if (!utf8tosjis(host, sjis) || sjis.empty()) return false;
  for (size_t i = 0; i < sjis.size(); i += charlen(sjis, i)) {
    uint8_t b = uint8_t(sjis[i]);
    if (b < 0x20 || b == 0x7F || b == '\\' || b == '/') return false;
  }
  if (sjis.size() >= 2 && sjis[1] == ':' && isasciiletter(sjis[0])) return false;
  return hostcomponentin(names, sjis) == host;
}

bool fillentry(const std::string& path, const std::string& name, DosDirEntry& e) {
  struct stat st;
  if (countedstat(path, st) != 0) return false;
  e.name = name;
  e.isdir = S_ISDIR(st.st_mode);
  e.size = e.isdir ? 0 : uint64_t(st.st_size);
  packtime(st.st_mtime, e.date, e.time);
  return true;
}

DosFileId idof(const struct stat& st) {
  return DosFileId{uint64_t(st.st_dev), uint64_t(st.st_ino), true};
}

// The host root's identity: a directory that is the host root has nothing above it either.
const DosFileId& hostroot() {
  static const DosFileId root = [] {
    struct stat st;
    return countedstat("/", st) == 0 ? idof(st) : DosFileId{};
  }();
  return root;
}

}  // namespace

std::string hostpath(const std::string& dospath) {
  return hostof(parsedos(dospath));
}

FILE* dosfopen(const std::string& dospath, const char* mode) {
  if (!mode) return nullptr;
  std::string m;
  for (const char* c = mode; *c; ++c)
    if (*c != 't') m += *c;
  m += 'e';  // not inherited by a program started later
  std::string path = hostpath(dospath);
  if (path.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  struct stat st;
  if (countedstat(path, st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return nullptr;
  }
  ++fscalls;
  FILE* f = std::fopen(path.c_str(), m.c_str());
  if (!f) return nullptr;
  ++fscalls;
  if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {  // became a directory meanwhile
    std::fclose(f);
    errno = EISDIR;
    return nullptr;
  }
  openstreams().push_back(f);
  return f;
}

namespace {
// The open(2) flags of an fopen mode; false for a mode it does not know.
bool openflags(const char* mode, int& flags) {
  bool plus = std::strchr(mode, '+') != nullptr;
  int access = plus ? O_RDWR : O_WRONLY;
  switch (mode[0]) {
    case 'r':
      flags = plus ? O_RDWR : O_RDONLY;
      return true;
    case 'w':
      flags = access | O_CREAT | O_TRUNC;
      return true;
    case 'a':
      flags = access | O_CREAT | O_APPEND;
      return true;
    default:
      return false;
  }
}
}  // namespace

FILE* dosfopen(const std::string& dospath, const char* mode, unsigned flags, bool* created) {
  if (created) *created = false;
  int oflags = 0;
  if (!mode || !openflags(mode, oflags)) {
    errno = EINVAL;
    return nullptr;
  }
  oflags |= O_CLOEXEC;
  if (flags & DOSF_KEEP) oflags &= ~O_TRUNC;
  if (flags & DOSF_NOFOLLOW) oflags |= O_NOFOLLOW;
  if (flags & DOSF_REGULAR) oflags |= O_NONBLOCK;  // a FIFO must not wait for a writer
  std::string path = hostpath(dospath);
  if (path.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  int fd = -1;
  bool made = false;
  if ((oflags & O_CREAT) && created) {
    // Exclusive first, so that the answer says whether this open made the file.
    ++fscalls;
    fd = open(path.c_str(), oflags | O_EXCL, 0666);
    made = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = open(path.c_str(), oflags & ~O_CREAT);
    if (fd < 0 && errno == ENOENT && !(oflags & O_NOFOLLOW)) {  // a link to a missing file
      fd = open(path.c_str(), oflags, 0666);
      made = fd >= 0;
    }
  } else {
    ++fscalls;
    fd = open(path.c_str(), oflags, 0666);
  }
  if (fd < 0) return nullptr;
  struct stat st;
  int err = 0;
  if (fstat(fd, &st) != 0)
    err = errno;
  else if (S_ISDIR(st.st_mode))
    err = EISDIR;
  else if ((flags & DOSF_REGULAR) && !S_ISREG(st.st_mode))
    err = EINVAL;
  else if ((flags & DOSF_REGULAR) && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    err = errno;
  std::string m;
  for (const char* c = mode; *c; ++c)
    if (*c != 't') m += *c;
  FILE* f = err ? nullptr : fdopen(fd, m.c_str());
  if (!f) {
    if (!err) err = errno;
    close(fd);
    if (made) unlink(path.c_str());
    errno = err;
    return nullptr;
  }
  if (created) *created = made;
  openstreams().push_back(f);
  return f;
}

int dosftruncate(FILE* f) {
  struct stat st;
  if (!f || std::fflush(f) != 0 || fstat(fileno(f), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) return 1;
  if (ftruncate(fileno(f), 0) != 0) return -1;
  return std::fseek(f, 0, SEEK_SET) == 0 ? 0 : -1;
}

bool dosfileid(const std::string& dospath, DosFileId& id) {
  struct stat st;
  std::string path = hostpath(dospath);
  if (path.empty() || countedstat(path, st) != 0) return false;
  id = idof(st);
  return true;
}

int dosfclose(FILE* f) {
  auto& streams = openstreams();
  auto it = std::find(streams.begin(), streams.end(), f);
  // A stream already closed (by dosfcloseall) is not closed twice, as DOS answers EOF then.
  if (!f || it == streams.end()) return EOF;
  streams.erase(it);
  return std::fclose(f);
}

void dosfcloseall() {
  auto& streams = openstreams();
  for (FILE* f : streams) std::fclose(f);
  streams.clear();
}

bool doswildmatch(const std::string& pattern, const std::string& name) {
  size_t pd = lastdot(pattern);
  std::string pname = pattern.substr(0, pd);
  std::string pext = pd == std::string::npos ? "" : pattern.substr(pd + 1);
  size_t nd = (name == "." || name == "..") ? std::string::npos : lastdot(name);
  std::string nname = name.substr(0, nd);
  std::string next = nd == std::string::npos ? "" : name.substr(nd + 1);
  return matchfield(pname, nname) && matchfield(pext, next);
}

DosDir dosdir(const std::string& dospath) {
  DosPath p = parsedos(dospath);
  return DosDir{hostof(p), p.rooted && p.parts.empty()};
}

DosDir dossubdir(const DosDir& dir, const DosDirEntry& entry) {
  return DosDir{joinhost(dir.host, entry.host), false};
}

std::vector<DosDirEntry> dosfindin(const DosDir& dir, const std::string& pattern, bool withdirs,
                                   bool details, DosFileId* id) {
  std::vector<DosDirEntry> out;
  if (id) *id = DosFileId{};
  const std::string host = dir.host.empty() ? std::string(".") : dir.host;
  DIR* d = countedopendir(host);
  if (!d) return out;
  // "." inside it is looked up only when it can be searched; when it cannot, no entry of it has
  // a status, and nothing is listed.
  struct stat self;
  ++fscalls;
  if (fstatat(dirfd(d), ".", &self, 0) != 0) {
    closedir(d);
    return out;
  }
  if (id) *id = idof(self);
  struct Read {
    std::string name;
    unsigned char type;
  };
  std::vector<Read> read;
  std::vector<std::string> names;
  while (dirent* de = readdir(d)) {
    read.push_back({de->d_name, de->d_type});
    names.emplace_back(de->d_name);
  }
  closedir(d);
  std::sort(names.begin(), names.end());

  // A drive's root has no "." and ".." in DOS; the host root has nothing above it either.
  bool isroot = dir.driveroot || idof(self) == hostroot();
  if (!isroot && withdirs) {
    for (const char* dot : {".", ".."}) {
      if (!doswildmatch(pattern, dot)) continue;
      DosDirEntry e;
      e.name = e.host = dot;
      e.isdir = true;
      if (!details || fillentry(joinhost(host, dot), dot, e)) out.push_back(e);
    }
  }
  size_t first = out.size();
  for (const Read& r : read) {
    std::string sjis;
    if (r.name.empty() || r.name[0] == '.' || !dosname(names, r.name, sjis)) continue;
    if (!doswildmatch(pattern, sjis)) continue;
    DosDirEntry e;
    e.host = r.name;
    if (details || r.type == DT_LNK || r.type == DT_UNKNOWN) {
      // a link is taken for what it leads to, as DOS knows no links
      if (!fillentry(joinhost(host, r.name), sjis, e)) continue;
    } else {
      e.name = sjis;
      e.isdir = r.type == DT_DIR;
    }
    if (e.isdir && !withdirs) continue;
    out.push_back(e);
  }
  std::sort(out.begin() + std::ptrdiff_t(first), out.end(),
            [](const DosDirEntry& a, const DosDirEntry& b) { return a.name < b.name; });
  return out;
}

std::vector<DosDirEntry> dosfindall(const std::string& dir, const std::string& pattern,
                                    bool withdirs) {
  return dosfindin(dosdir(dir), pattern, withdirs, true);
}

uint64_t dosfscalls() {
  return fscalls;
}

bool dosexists(const std::string& dospath) {
  struct stat st;
  std::string path = hostpath(dospath);
  return !path.empty() && countedstat(path, st) == 0;
}

bool dosisdir(const std::string& dospath) {
  struct stat st;
  std::string path = hostpath(dospath);
  return !path.empty() && countedstat(path, st) == 0 && S_ISDIR(st.st_mode);
}

DosEntryKind dosentrykind(const std::string& dospath) {
  struct stat st;
  std::string path = hostpath(dospath);
  if (path.empty() || countedlstat(path, st) != 0) return DosEntryKind::none;
  return S_ISREG(st.st_mode) ? DosEntryKind::file : DosEntryKind::other;
}

int dosremove(const std::string& dospath) {
  std::string path = hostpath(dospath);
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  ++fscalls;
  return unlink(path.c_str());  // files only, as DOS deletes
}

int dosrename(const std::string& from, const std::string& to) {
  std::string a = hostpath(from), b = hostpath(to);
  if (a.empty() || b.empty()) {
    errno = ENOENT;
    return -1;
  }
  if (a == b) {  // the same entry under another case
    if (entryexists(a)) return 0;
    errno = ENOENT;
    return -1;
  }
  // DOS refuses to rename onto an existing name instead of replacing it.
  ++fscalls;
  if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (entryexists(b)) {
    errno = EEXIST;
    return -1;
  }
  ++fscalls;
  return std::rename(a.c_str(), b.c_str());
}

int dosreplace(const std::string& from, const std::string& to) {
  std::string a = hostpath(from), b = hostpath(to);
  if (a.empty() || b.empty()) {
    errno = ENOENT;
    return -1;
  }
  int fd = open(a.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  // A file system that cannot sync (EINVAL, EROFS) is no failure.
  bool synced = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  int err = errno;
  close(fd);
  if (!synced) {
    errno = err;
    return -1;
  }
  return std::rename(a.c_str(), b.c_str());
}

bool dosfiletime(const std::string& dospath, uint16_t& date, uint16_t& time) {
  struct stat st;
  std::string path = hostpath(dospath);
  if (path.empty() || countedstat(path, st) != 0) return false;
  packtime(st.st_mtime, date, time);
  return true;
}

}  // namespace plat
