// TESKORIN, the category-file converter: a category source text through three stages into the
// category text scateg.txt or lcateg.txt, the review of its work files, and the hand-over to
// BLOMET.
#pragma once
#include <cstdio>
#include <string>

namespace teskorin {

// One file of a conversion: its path and, from openconvertfiles to the review screen, its stream.
struct convertfile {
  std::string path;
  FILE* stream = nullptr;
};

// The source (origi), the five work files and the converted file (conv), in the order opened.
extern convertfile origi, tem1, tem2, tem22, tem3, tem44, conv;
extern std::string workdir;  // the third argument, ending in "\"
extern int kind;             // 0 sign (S, s), 1 location (L, l)

// The start state: no paths, no streams.
void resetteskorin();

// Marks of the display copies TEMP.T22 and TEMP.T44: added or repeated text in red.
extern const char* const REDMARK;    // ESC "[0;1;40;31m"
extern const char* const WHITEMARK;  // ESC "[0;1;40;37m"

// --- Command line ---
// s padded with blanks to n bytes, so that centred lines start in one column.
std::string padto(const char* s, size_t n);
// The kind of the second argument: 0 for "S" or "s", 1 for "L" or "l", else -1.
int kindofarg(const char* arg);
// Source path, work directory (a "\" added unless it ends in one), work-file and converted
// paths. Paths are taken whole, of any length.
void setpaths(const char* source, int k, const char* workdirarg);
[[noreturn]] void showcatusage();
// The question before the kind's existing category file is replaced, the same-file check and the
// opening of the seven files; 1 when the user cancels, else 0.
int openconvertfiles(int k);

// --- Stages: bytes from pure functions, the files a thin layer around them ---
// First pass of convert1: source to TEMP.T1.
std::string cleansource(const std::string& source);
// Second pass of convert1: TEMP.T1 to TEMP.T2 and TEMP.T22, and the number of added "/".
struct linecheck {
  std::string t2, t22;
  int added = 0;
};
linecheck checklines(const std::string& t1);
int convert1();

// convert2: TEMP.T2 to TEMP.T3.
std::string foldtext(const std::string& t2);
void convert2();

// convert3: TEMP.T3 to the converted file and TEMP.T44, the repeats for the printer.
struct namesresult {
  std::string conv, t44;
  std::string repeats;  // the names as read of all repeats, each followed by "／"
  int count = 0;        // distinct names
};
namesresult convertnames(const std::string& t3);
int convert3();

// --- Review screen and the end ---
// Draws the review screen with the count of convert3 and closes every stream.
void reviewscreen(int count);
// The key loop; returns the keep flag (1 after f.10, 0 after ESC).
int reviewkeys();
void deleteworkfile(const std::string& path, int offset);
// Replaces TESKORIN with BLOMET; returns only through the fatal message.
[[noreturn]] void startblomet(int keep);

// --- The streams ---
// The rest of a file's stream; a read error ends with the file's read-error message.
std::string readrest(convertfile& f);
// Writes the bytes and flushes; a failure ends with a message naming the file.
void writebytes(convertfile& f, const std::string& bytes);
void rewindfile(convertfile& f);
// Closes every open stream of the conversion, each close checked.
void closeconvertfiles();
// The message of a write or close that failed.
[[noreturn]] void writefailed(const std::string& path);

}  // namespace teskorin
