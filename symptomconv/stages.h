// The byte passes of a conversion, free of files and screen: stage 1 (bracket syntax check and
// character folding: source bytes to TEMP.T1 and TEMP.T2 bytes and the error lines) and the two
// passes of stage 2 (TEMP.T2 to TEMP.T3, TEMP.T3 to the symptom file). Each pass is fed its input
// in pieces of any size and appends its output to strings that the caller empties between pieces,
// so a source of any size streams through in one pass.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pivar {

// Marks of TEMP.T1.
extern const char YELLOWMARK[];  // ESC "[0;1;40;33m": a converted character follows
extern const char ERRORMARK[];   // ESC "[0;5;30;41m": a bracket character in error follows
extern const char WHITEMARK[];   // ESC "[0;1;40;37m": the mark ends

// --- Character folding ---
enum class foldkind : uint8_t {
  plain,      // its own bytes into both work files
  converted,  // the output bytes into TEMP.T2, in a yellow mark into TEMP.T1
  widened,    // spaces into both, unmarked
  invalid,    // nothing into TEMP.T2, a marked "*" into TEMP.T1
};
struct foldout {
  foldkind kind = foldkind::invalid;
  uint8_t n = 0;      // output bytes for converted and widened
  uint8_t b[4] = {};  // the output bytes
};
// The character step for a single byte or a double-byte code (lead * 256 + second byte), inside
// a disease list (inlist) or outside it. Bracket characters are not folded: the bracket steps
// take them first.
foldout foldnarrow(uint8_t c, bool inlist);
foldout foldwide(uint16_t code, bool inlist);
// The bytes from b that form characters copied as they stand in the mode: no bracket character
// and nothing folded, widened or dropped. A lead byte without its second byte ends the run.
size_t plainrun(const uint8_t* b, size_t n, bool inlist);

// --- Stage 1 ---
struct errorline {
  int n;             // the counter of its bracket role; 0 for the unnumbered last line
  const char* text;  // Shift-JIS
};

class stage1pass {
 public:
  std::string t1, t2;            // output so far
  std::vector<errorline> lines;  // error lines so far, in order
  int errorcount = 0;            // errors so far: one per misplaced bracket, one for an open end
  void feed(const char* p, size_t n);
  // The end of the source: the unnumbered line for an item left open; a pending lead byte is
  // dropped.
  void finish();

 private:
  int bracketstate = 0;  // 0 outside an item, 1 after an item start, 2 after a list open
  int foldmode = 0;      // 1 from a list open to the next list close
  int hashcount = 0, opencount = 0, closecount = 0;
  bool pending = false;  // a lead byte waits for its second byte
  uint8_t pendinglead = 0;
  void character(uint16_t code, bool wide);
  void bracket(int role, bool wide);
  void putbracketwide(int errorflag, char ch);
  void putbracketnarrow(int errorflag, char ch);
  void putconverted(const uint8_t* b, int n);
  void putinvalid();
  void plaincopy(const uint8_t* b, size_t n);
};

// --- Stage 2 ---
// TEMP.T2 to TEMP.T3: every ")" followed by CR LF, every CR and form feed by LF.
class linebreakpass {
 public:
  std::string out;
  void feed(const char* p, size_t n);
  void finish();

 private:
  char waiting = 0;  // ")", CR or form feed whose next byte decides the insertion
};

// TEMP.T3 to the symptom file: every disease name through the word table, a form feed outside
// the lists as CR. A name is collected whole, whatever its length.
class itempass {
 public:
  std::string out;
  void feed(const char* p, size_t n);
  void finish();

 private:
  bool inlist = false;
  std::string name;
};

// Whole texts through the passes (tests, benchmarks, the demo).
struct stage1result {
  std::string t1, t2;
  std::vector<errorline> lines;
  int errorcount = 0;
};
stage1result stage1bytes(std::string_view source);
std::string linebreakbytes(std::string_view t2);
std::string itembytes(std::string_view t3);
// TEMP.T2 to the symptom file: both passes of stage 2.
std::string stage2bytes(std::string_view t2);

}  // namespace pivar
