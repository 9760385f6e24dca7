// DOS paths to host paths: "\" separators at Shift-JIS character boundaries, drive letters
// through DOSCON_DRIVE_X, Shift-JIS names to UTF-8, components matched without case; and the
// file services the programs use on them.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plat {

// The host path of a DOS path (Shift-JIS bytes). Each component is converted to UTF-8 and, when
// the exact name does not exist, matched case-insensitively in its directory.
std::string hostpath(const std::string& dospath);

// fopen on the mapped path; a directory never opens as a file. mode as for fopen ("rb", "wt", ...);
// "t" is dropped: text-mode translation is the caller's (see dosputtext).
FILE* dosfopen(const std::string& dospath, const char* mode);
// Closes a stream from dosfopen; dosfcloseall closes every one still open (the DOS "close all
// streams" of a program between two tasks and at its end).
int dosfclose(FILE* f);

// dosfopen with conditions ("r", "w", "a" modes, "+" and "b"). DOSF_NOFOLLOW: a symbolic link as
// the last component does not open (fixed work-file names); DOSF_REGULAR: only a regular file
// opens, and a FIFO or device never blocks the attempt; DOSF_KEEP: a "w" mode creates a missing
// file but leaves an existing one as it is. created, when given, tells whether this call made
// the file.
constexpr unsigned DOSF_NOFOLLOW = 1;
constexpr unsigned DOSF_REGULAR = 2;
constexpr unsigned DOSF_KEEP = 4;
FILE* dosfopen(const std::string& dospath, const char* mode, unsigned flags,
               bool* created = nullptr);
// Empties the file of a stream and puts the stream at its start: 0 when emptied, 1 when the file
// is no regular file (a device: nothing to empty), -1 on failure.
int dosftruncate(FILE* f);

// Device and inode of a file or directory: two paths name the same file when their identities
// are equal. An identity not known (nothing found) equals none, not even another unknown one.
struct DosFileId {
  uint64_t dev = 0;
  uint64_t ino = 0;
  bool known = false;
  bool operator==(const DosFileId& o) const {
    return known && o.known && dev == o.dev && ino == o.ino;
  }
};
// The identity of the file or directory a DOS path names (symbolic links followed); false when
// none exists.
bool dosfileid(const std::string& dospath, DosFileId& id);
void dosfcloseall();

struct DosDirEntry {
  std::string name;  // Shift-JIS
  std::string host;  // the host name it was read under (UTF-8)
  bool isdir = false;
  uint64_t size = 0;
  uint16_t date = 0;  // DOS packed date and time
  uint16_t time = 0;
};

// Directory search: dir is a DOS directory path (with or without a trailing "\"), pattern a DOS
// wildcard ("*.*", "*.QD"). "." and ".." first, then the other entries in byte order of their
// Shift-JIS names; hidden names (starting with "."), and names that cannot be reached again by a
// DOS path, are left out. dirsonly / withdirs choose what is listed.
std::vector<DosDirEntry> dosfindall(const std::string& dir, const std::string& pattern,
                                    bool withdirs = true);
// A directory whose DOS path is resolved to its host path once, so that a walk searches it and
// the directories below it without resolving the path again component by component.
struct DosDir {
  std::string host;        // empty: the current directory
  bool driveroot = false;  // the root of a drive, which has no "." and ".."
};
DosDir dosdir(const std::string& dospath);
// The subdirectory that a search of dir returned as entry.
DosDir dossubdir(const DosDir& dir, const DosDirEntry& entry);

// The search of dosfindall in a directory resolved before. Without details the size, date and
// time stay 0 and each entry's type comes from the directory read itself (a status read only
// where the file system does not tell it). id, when given, receives the directory's identity,
// so that a walk sees itself come back to a directory it has been in.
std::vector<DosDirEntry> dosfindin(const DosDir& dir, const std::string& pattern, bool withdirs,
                                   bool details, DosFileId* id = nullptr);

// File-system calls made so far (directory opens, status reads, file opens, ...), for tests that
// hold a walk to its cost.
uint64_t dosfscalls();

// DOS wildcard match of a name (case-insensitive, "*.*" matches all).
bool doswildmatch(const std::string& pattern, const std::string& name);

bool dosexists(const std::string& dospath);
bool dosisdir(const std::string& dospath);
// What a path names, a symbolic link as itself (not followed): nothing, a regular file, or
// anything else (a symbolic link, a directory, a device, a FIFO).
enum class DosEntryKind { none, file, other };
DosEntryKind dosentrykind(const std::string& dospath);
int dosremove(const std::string& dospath);
int dosrename(const std::string& from, const std::string& to);
// Puts the file from in the place of to in one step, replacing it: from's data is synced to disk
// first, so that to is the old file or the whole new one, never a part. 0, or -1 with errno.
int dosreplace(const std::string& from, const std::string& to);
// File date and time in DOS packed form; false when the file is missing.
bool dosfiletime(const std::string& dospath, uint16_t& date, uint16_t& time);

}  // namespace plat
