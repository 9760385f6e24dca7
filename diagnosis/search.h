// NOLU's searches over the symptom files: the symptom search, which lists every item of the tree
// that names one candidate, with the disease-list reader.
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
  int nextbyte();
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

}  // namespace nolu
