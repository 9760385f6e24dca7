// PIVAR, the symptom-file converter: its settings, the source-file list, the files of the current
// conversion and the screens of the conversion cycle.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pivar {

// --- Settings (cini.dir: four 80-byte records) ---
constexpr int CDIRRECORDS = 4;
enum : int { SOURCEDIR, CONVERTEDDIR, TEMPDIR, HELPDIR };
// The four directories as read; all empty at start, so every path is a bare name then.
extern std::array<std::string, CDIRRECORDS> cdir;
void resetsettings();
// Reads the settings file into cdir; a missing or unreadable file ends the program.
void readsettings(const char* path);

// --- The source-file list and the selection screen ---
constexpr int NAMECELL = 15;  // columns of one grid cell
enum : uint8_t { NOTCONVERTED = 0, CHOSEN = 1, FAILED = 2 };
extern std::vector<std::string> cfilname;  // full paths: the source directory and the name
extern std::vector<uint8_t> filestatus;    // one per entry
extern int namesperpage;
void resetfilelist();
int buildfilelist();
void printfilename(int k);
void locatefileslot(int k);
void drawfileslot(int colour, int k);
void highlightfileslot(int k);
void drawfilepage(int page, int count);
int selectfileloop(int pages, int count);
int selectfile();
// The file-name part of a path: after its last "\" or drive colon at a character boundary.
std::string filenamepart(const std::string& path);
// The path with its file-name part cut at the first "." and ext appended; false when the name
// holds no ".".
bool replaceextension(const std::string& path, const char* ext, std::string& out);

// --- The current conversion ---
struct conversionfiles {
  std::string sourcepath, outputpath, t1path, t2path, t3path;
  FILE* source = nullptr;
  FILE* t1 = nullptr;
  FILE* t2 = nullptr;
  FILE* t3 = nullptr;
  FILE* output = nullptr;
  bool outputcreated = false;  // this conversion made the output file
  bool outputemptied = false;  // stage 2 has emptied it to write it anew
};
extern conversionfiles conv;
extern int errorcount;
void resetconversion();

enum : int { PREPARED = 0, DECLINED = 1, CANNOTOPEN = 2 };
int prepareconversion();
int convertstage1();
void convertstage2();
void savet1file(int k);
// Closes every stream of the conversion and the printer stream; a failed close of the output or
// a work file ends the program with a message naming it.
void closeconversion();
// Closes one stream of the conversion, checked.
void closechecked(FILE*& f, const std::string& path);
// The end for a failed write or close: a message naming the file.
[[noreturn]] void fatalwriteerror(const std::string& path);

// --- The frame ---
void titlemenu();
void conversioncycle();
void errorscreen(int k);
void successscreen(int k);
// The viewer over the result screen: cursor and screen saved in buff and given back.
void viewsaved(const std::string& path);
// Starts NOLU in PIVAR's place. Returns only when that failed: false when nolu.exe is missing
// (the notice has been shown over the screen), true when the console had to be opened again and
// the screen must be drawn anew.
bool startnolu();

}  // namespace pivar
