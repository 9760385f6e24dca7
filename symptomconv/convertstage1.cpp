// Stage 1 over the files: the source read in pieces through the byte pass, TEMP.T1 and TEMP.T2
// written as it goes, and every error line on the screen and, with a printer, on paper.
#include <vector>

#include "console/console.h"
#include "symptomconv/pivar.h"
#include "symptomconv/stages.h"
#include "symptomconv/streams.h"

namespace pivar {

namespace {

void reporterrorline(const char* text, int n) {
  conprintf("%d%s\n", n, text);
  if (printeroff == 0) {
    prnprintf("%d", n);
    prnputs(text);
    prnputc('\n');
  }
}

void reportlastline(const char* text) {
  conprintf("%s\n", text);
  if (printeroff == 0) {
    prnputs(text);
    prnputc('\n');
  }
}

void drain(stage1pass& pass) {
  writechecked(conv.t1, pass.t1, conv.t1path);
  writechecked(conv.t2, pass.t2, conv.t2path);
  for (const errorline& line : pass.lines) {
    if (line.n > 0)
      reporterrorline(line.text, line.n);
    else
      reportlastline(line.text);
  }
  pass.lines.clear();
}

}  // namespace

int convertstage1() {
  stage1pass pass;
  std::vector<char> piece(PIECE);
  size_t n;
  while ((n = std::fread(piece.data(), 1, piece.size(), conv.source)) > 0) {
    pass.feed(piece.data(), n);
    drain(pass);
  }
  if (std::ferror(conv.source)) fatalreaderror(conv.sourcepath.c_str());
  pass.finish();
  drain(pass);
  std::rewind(conv.source);
  flushrewind(conv.t1, conv.t1path);
  flushrewind(conv.t2, conv.t2path);
  errorcount += pass.errorcount;
  return errorcount;
}

}  // namespace pivar
