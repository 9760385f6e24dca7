// NOLU's start-up, settings, symptom-file tree and item tables: ini.dir and except1.txt, the
// file list and its selection screen, the selection slots, and the symptom-file reader with the
// item layout and marks that the diagnosis, the printouts and the automatic search share.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dosfs.h"

namespace nolu {

// Limits.
constexpr int SELFIL = 50;         // selected symptom files (selection slots)
constexpr int FIL = 500;           // entries of the file list
constexpr int DIR = 100;           // directories of the tree (at most DIR - 1 are listed)
constexpr int DIRDEPTH = 10;       // directory levels that can be entered
constexpr int MAXLINE = 200;       // item tables per file; the item screen lays out 199 items
constexpr int MAXITEMS = 199;      // items that any reader uses of one file
constexpr int MAXFILSIZE = 20000;  // bytes of one symptom file
constexpr int ITEMBUF = 400;       // item text buffer, terminating zero included
constexpr int ORIGLINE = 800;      // origL box text, terminating zero included
constexpr int FILEWIDTH = 15;      // one cell of the file grid

// Entry states (filflag).
constexpr uint8_t FILEFREE = 0;    // symptom file
constexpr uint8_t FILECHOSEN = 1;  // symptom file chosen in this run
constexpr uint8_t DIRFREE = 2;     // directory, back entry
constexpr uint8_t DIROPENED = 3;   // opened directory, used back entry

// Item marks (itemmark).
constexpr uint8_t MARKNONE = 0;
constexpr uint8_t MARKYES = 1;
constexpr uint8_t MARKSEEN = 10;  // seen by the automatic search, shown like MARKNONE
constexpr uint8_t MARKNO = 0xFF;

// --- Settings (ini.dir) and the exception list (except1.txt) ---
extern std::string symptomroot;  // ini.dir record 0 (Shift-JIS, ends in "\" or empty)
extern std::string helpdir;      // ini.dir record 1
// The pairs, each name reversed by characters; any number of pairs, names of any length.
extern std::vector<std::string> except1a;  // specific names
extern std::vector<std::string> except1b;  // general names
extern int16_t exceptnum;                  // pairs loaded
// The settings and the pairs back to their start state (nothing loaded).
void resetsettings();
void resetexcept();

void titlescreen();
void loadinidir(const char* path);
void loadexcept();
// 1 when a loaded pair has the specific name specific and the general name general (both in the
// reversed form), else 0.
int16_t isexcept(const std::string& specific, const std::string& general);

// --- The file list and the selection screen ---
extern std::string curdir;        // the directory the selection screen shows
extern std::string dirname[DIR];  // directories, breadth first; entry 0 the root
extern int16_t subdirno;          // directories collected during the listing
extern int16_t dirnum;            // directories after the listing
extern std::string filname[FIL];  // entries: symptom files, directories, back entries ("..")
extern uint8_t filflag[FIL];      // entry states
extern int16_t dirfno[DIR];       // first entry of each directory; dirfno[dirnum] = entry count
extern int16_t filnum;            // entries after the listing (the result of fileget)
extern std::vector<std::string> path;  // curdir before each directory entered
extern int16_t dirdepth;
extern int16_t lastfno;    // last symptom file chosen, -1 before the first
extern int16_t pagefiles;  // cells of one page
// The list empty (resetfilelist) and the selection screen at its start (resetfileselect).
void resetfilelist();
void resetfileselect();
// Every chosen file and opened directory of the list free again.
void freeentries();

int16_t fileget();
int16_t subdirget();
// One directory of a walk of the tree: where its search looks, and the search itself, made once
// and kept for the passes of the walk.
struct Scan {
  plat::DosDir dir;     // the host directory searched
  std::string pattern;  // what the search matches there
  // The search looks in the directory itself (its DOS path ends in "\"), so an entry's type is
  // that of the directory's own path + name.
  bool whole = false;
  std::vector<plat::DosDirEntry> entries;
  plat::DosFileId id;
};
// The search of dir + "*.*" as DOS makes it: the pattern is what follows the last "\" (or the
// drive's ":"), so a directory written without its closing "\" searches its parent.
Scan searchof(const std::string& dir);
void runscan(Scan& s);
// True when entry e of scan s (of the directory dospath) is a directory.
bool isdirentry(const Scan& s, const std::string& dospath, const plat::DosDirEntry& e);
int16_t finddir();
// Start of the last component of a path (after its last "\" at a character boundary).
size_t lastcomponent(const std::string& entry);
// True for a back entry: the entry's last path component is "..".
bool isbackentry(const std::string& entry);
// True for a name that makes a symptom file: it contains ".QD" in any letter case.
bool issymptomname(const std::string& name);
// The display name of entry fno as dirprint shows it (cut to FILEWIDTH bytes), unpadded.
std::string displayname(int fno);
void dirprint(int fno);
void gotofileno(int pos);
void drawentry(int colour, int pos, int d);
void markentry(int pos, int d);
void drawfilepage(int page, int d, int count);
int16_t fileselkeys(int pages, int d, int count);
int16_t changedir(int pos, int d);
int16_t fselect(int16_t* now);

// --- Selection slots ---
extern int16_t maxselsign;       // selected files, 0 to SELFIL
extern int16_t rsignno[SELFIL];  // slot to file number
extern int16_t signno[FIL];      // file number to slot (valid for selected files only)
void resetslots();               // no slot given out, and no candidate searched

// The slot of file fno, giving it the next free slot when it has none (fatal
// "rsignno[maxselsign]:SELFIL over flow" when all are taken, "signno[fno]:FIL over flow" for a
// number outside the list).
int16_t selectslot(int fno);
// The slot of file fno, or -1 when it is not selected.
int16_t findslot(int fno);

// --- The symptom-file text and the items ---
extern std::string
    pno;  // text of the file read last (form feeds stored as CR), empty when released
extern uint16_t itempos[SELFIL][MAXLINE];  // offset in pno of the "#" of item k at [slot][k-1]
extern uint8_t itemmark[SELFIL][MAXLINE];  // mark of item k at [slot][k-1]
void resetsymptomfile();                   // no text, offsets and marks cleared
void clearitemmarks();                     // every mark back to MARKNONE

// Reads filname[fno] into pno and fills itempos row signno[fno] (the file must hold a slot).
// Returns the number of "#" in the file, -1 when it cannot be opened (after the notice). Offsets
// are kept for the first MAXLINE items; the item screen's layout stops a file with more.
int16_t readsymptomfile(int fno);
// The reader for those that do not lay a file out (step 1, the printout, the automatic search):
// as readsymptomfile, but at most the first MAXITEMS items count.
int16_t readsymptomitems(int fno);
// Releases pno.
void releasesymptomfile();
// Item k (from 1) of slot: its text from "#" up to "(" excluded, and its disease list (between
// "(" and ")"). Empty when the item has no "(" or ")".
std::string itemtextof(int slot, int k);
std::string itemdiseasesof(int slot, int k);

// Layout tables, indexed by item number (0 = the preamble).
extern int16_t itemcol[MAXLINE];
extern int16_t itemrow[MAXLINE];
extern int16_t itemrows[MAXLINE];
extern char itembuf[ITEMBUF];
extern int16_t curitem, curx, cury, rowbase;
void resetlayout();

void layoutitems();
int16_t drawitems(int slot, int first, int row, int stop);
int16_t redrawitems(int slot, int first, int row);
void gotoitem(int k, int top);
void itemtext(int slot, int k);
void printitemtext(int colour);
void unhighlightitem(int slot);
void highlightitem(int slot);
void showorigline(int slot, int k);
void selectkeys();
void selecttitle();
void selectitems(int fno, int n, int top, int last);
int16_t itemselectscreen(int fno);

// --- The main loop's pieces ---
void promptkeys();
// The diagnose-or-continue prompt: 1 for the diagnosis, 0 to go back to file selection.
int diagnoseprompt();

}  // namespace nolu
