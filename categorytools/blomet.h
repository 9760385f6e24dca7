// BLOMET, the category-file builder: the category tree built from a category text (scateg.txt
// or lcateg.txt) and its category file (aisign.bin or ailoca.bin).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/categoryfile.h"
#include "common/filecannotopen.h"

namespace blomet {

// The category file's limits, marks and record (sign names are held without the marker "$",
// location names as read; shoflag is 1 when a sign name carried "$" at its first occurrence),
// and the category tools' message for a file that cannot be opened.
using common::catrecord;
using common::filecannotopen;
using common::LCATE;
using common::LISTEND;
using common::LISTLEN;
using common::NAMELEN;
using common::NOPARENT;
using common::SCATE;

constexpr int CATDEEP = 10;          // names stand at depths 1 to 9 (leaf names up to 10)
constexpr size_t TEXTBLOCK = 16384;  // bytes of the category text read at a time

// What differs between the two builds.
struct catkind {
  bool sign;              // marker handling and the shoflag column
  const char* table;      // "scateg": the table's name in messages
  int limit;              // SCATE
  const char* limitname;  // "SCATE"
  const char* deepname;   // "SCATDEEP"
  const char* filename;   // "aisign.bin", in the current directory
  const char* tempname;   // "aisign.tmp": the file is built here and renamed over filename
};
extern const catkind signkind, locakind;

extern std::vector<catrecord>&scateg, &lcateg;

// The kind of a text path: by "scateg" or "lcateg" in its file-name part, else anywhere in the
// path (case-sensitive, "scateg" first); null when the path names neither.
const catkind* choosekind(const std::string& textpath);

// Parses the category text into the table; returns N. Stops through a fatal message on a
// broken limit or a read error (textpath names the text). The caller closes the stream.
int buildcategories(const catkind& kind, std::vector<catrecord>& table, FILE* text,
                    const char* textpath);
int buildscateg(FILE* text, const char* textpath);
int buildlcateg(FILE* text, const char* textpath);

// List operations of the build; each stops with "<what>:LISTLEN over flow" rather than hold
// more values than the reader takes.
void addsameadress(catrecord& rec, int16_t parent, const std::string& what);
void copyngroup(catrecord& rec, const std::vector<int16_t>& allgrp, const std::string& what);
void mergesamegroup(catrecord& rec, const std::vector<int16_t>& allgrp, const std::string& what);

// Writes bytes to the stream and closes it; false when any write, the flush or the close failed.
bool writeandclose(FILE* f, const std::vector<uint8_t>& bytes);
// Writes the category file: into the kind's temporary file, renamed over the category file only
// after a complete write. Any failure removes the temporary file, leaves the old category file as
// it was and ends with a fatal message naming the category file.
void savecategories(const catkind& kind, const std::vector<catrecord>& table, int n);
void savescateg(int n);
void savelcateg(int n);

}  // namespace blomet
