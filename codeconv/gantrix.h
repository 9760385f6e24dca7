// GANTRIX, the text code-set converter: its state, its five streams and the file layer around
// the byte passes, the passes over the files, and its screens.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "codeconv/codes.h"

namespace gantrix {

constexpr size_t PATHLEN = 80;  // a path field: 79 bytes and the NUL

// Program state for the whole run; resetgantrix gives the start state.
extern std::string inputpath, outputpath, temp0path, temp1path, temp2path;
extern int unifyblanks;        // 1 when the user asked for blank unification
extern int64_t blankcount;     // blank codes found by pass 1
extern countset undispcounts;  // filled by pass 2

// The five streams, all without translation; null when not open.
extern FILE* inputstream;
extern FILE* outputstream;
extern FILE* temp0stream;
extern FILE* temp1stream;
extern FILE* temp2stream;
extern bool outputcreated;  // this run made the output file
extern bool outputemptied;  // the output's old bytes are gone: this run writes it
void resetgantrix();

// --- Command line ---
// The output name derived from argument 1: its last path component (separators found at
// character boundaries), cut at its first ".", followed by ".qd".
std::string outputname(const std::string& arg1);
// A work file in the work directory: dir, "\" unless dir ends in one, name; an empty dir is the
// current directory.
std::string workpath(const std::string& dir, const char* name);

// --- File layer ---
// Reads up to cap bytes; a read error ends the program with the path's read-error message.
size_t readblock(FILE* f, uint8_t* buf, size_t cap, const std::string& path);
// Writes all of the bytes; a failure ends the program with a message naming path.
void writeblock(FILE* f, const char* p, size_t n, const std::string& path);
void writeblock(FILE* f, const std::string& bytes, const std::string& path);
// The end of writing a stream: every byte handed to the file, the stream rewound.
void endwrite(FILE* f, const std::string& path);
// Empties the output before its first byte is written.
void startoutput();
// Copies TEMP1 from where it stands to its end into the output; both are rewound.
void copytemp1();
// Closes a stream that was written; a failed close ends the program naming path.
void closewritten(FILE*& f, const std::string& path);
// Closes a stream without looking at the outcome (its file is deleted next).
void closequietly(FILE*& f);
// Closes the output and deletes it when this run made it (an existing file stays as it was).
void dropoutput();
// Deletes a work file that exists.
void deletework(const std::string& path);
// The end after a write, close or read failure: the output that holds this run's bytes and
// TEMP2 are removed, then the message naming the file.
[[noreturn]] void writefailed(const std::string& path);
[[noreturn]] void readfailed(const std::string& path);

// --- Passes over the files ---
int blankpass();  // 1 after the whole text, 0 when it is not a text file
void countpass();
void convertdosv();
void convertpc98();
void convertwin3();
// A conversion pass from TEMP1 into the output and TEMP2, with the echo on the screen.
void runconversion(const convtarget& target);

// --- Screens ---
// Steps of the run: the files of the command line opened (args from argument 1 on), the blank
// prompt, the end of a text of common codes only, the counts screen with its menu.
void openfiles(const std::vector<std::string>& args);
void askunify();
bool commoncodes();  // no target counter above 0
void commontext();
void countsscreen();
[[noreturn]] void showcodeusage();
[[noreturn]] void endscreen();

}  // namespace gantrix
