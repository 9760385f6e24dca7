// NOLU's two searches over the symptom files: the symptom search, which lists every item of the
// tree that names one candidate, and the automatic search, which shows the unjudged items that
// name the leading candidates to be marked one by one; with the disease-list reader they share.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace nolu {

// --- The disease lists of a symptom file, read as both searches read them ---

// Reads a symptom file byte by byte, counting its items. A disease list is the bytes from the
// "(" that ends an item's text up to the next ")"; a "(" anywhere else is a plain byte of the
// list or is ignored, a ")" that closes no list is ignored, and a "#" starts a new item also
// where a list was left open.
class ListReader {
 public:
  // keeptext: collect the item texts too. stopatzero: the text ends at its first zero byte, as
  // the symptom-file reader holds it.
  ListReader(bool keeptext, bool stopatzero) : keeptext_(keeptext), stopatzero_(stopatzero) {}
  ~ListReader();
  ListReader(const ListReader&) = delete;
  ListReader& operator=(const ListReader&) = delete;

  // Opens a regular file "rb"; false when it cannot be opened (directories, devices and FIFOs
  // included).
  bool open(const std::string& filepath);
  // Reads on to the ")" of the next disease list; false at the end of the file.
  bool nextlist();
  // Closes the file; a read error is fatal with its path.
  void close();

  int item = 0;      // "#" read so far: the list belongs to item item - 1, counted from 0
  std::string text;  // the item's text, from after its "#" up to its "(" (with keeptext)
  std::string list;  // the disease list just closed

 private:
  bool fill();
  bool keeptext_, stopatzero_;
  FILE* f_ = nullptr;
  std::string path_;
  char buf_[16384];
  size_t pos_ = 0, len_ = 0;
  int state_ = 0;
  bool ended_ = false;
};

// The first token of a disease list (cut at commas, runs of commas giving no empty token) whose
// key begins with key (its name ends with the searched name) and that no exception pair has as
// its specific name under key as the general one; false when none does.
bool findtoken(const std::string& list, const std::string& key, std::string& token);

// Text from the files as the screen may show it: control bytes and the lone lead byte of a
// broken pair would act on the console or pair with what follows, so a blank stands in.
std::string screentext(const std::string& s);
// The longest start of a screen text printed from column x of row y whose cells stay on row
// lastrow or above; with linefeed, the line feed after it must leave the cursor there too. Text
// never runs on over the rows below it, nor scrolls the screen.
std::string fitscreen(const std::string& s, int x, int y, int lastrow, bool linefeed);

// --- The symptom search ---
extern std::string rootdir2;               // working path of the search's walk
extern std::vector<std::string> dirname2;  // directories, breadth first; entry 0 the root
extern std::vector<std::string> filname2;  // the symptom files of the tree
extern std::vector<std::string> dissign;   // display line of each match
extern std::vector<int> dissgfno;          // file of each match (index into filname2)
extern std::vector<int> dissgitem;         // item of each match, counted from 0
// The walk's tables (resetfileget2) and the matches (resetdissign) empty, as at the start.
void resetfileget2();
void resetdissign();

// The whole search for candidate dis[d]; returns on ESC or f.10, the screen left as drawn.
void dissgscreen(int d);
// Walks the tree under rootdir2; returns the number of files in filname2.
int fileget2();
// Appends the subdirectories of rootdir2 to dirname2; returns the new number of directories.
int subdirget2();
// Scans filname2[0 .. count - 1] for the name; returns the number of matches.
int dissgfileopen(int count, const std::string& name);
// Draws the search screen from line first on; returns the number of the first line not shown.
int dissgshow(const std::string& name, int count, int first);
void dissgprint(int count, const std::string& name);
// The number entry that opens a listed file in the viewer.
void dissgview(int count);

// --- The automatic search ---
// The candidates whose search went through every file, by name key; the restart clears them.
extern std::vector<std::string> autodone;

// The first rank position whose candidate is not in autodone, -1 when there is none.
int16_t nextunsearched();
// Searches the candidate at rank position pos through file-list entries 0 to entrycount - 1;
// returns the position to search next, or -1 when the full diagnosis is to follow.
int16_t autosearch(int pos, int entrycount);
// Shows item k (from 0) of file fno with the matched token; 1 when it leaves the screen marked.
int16_t autoshowitem(int fno, int k, const std::string& token);
int16_t autoitemselect(int fno, int k);
// "全ファイルの検索を終了しました." and a wait for ESC.
void allsearchedscreen();
// f.9 of the results screen: the automatic search from the first unsearched candidate on, or the
// all-searched screen at once; the full diagnosis follows in the caller.
void autodiagnosis(int entrycount);

}  // namespace nolu
