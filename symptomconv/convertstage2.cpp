// Stage 2 over the files: TEMP.T2 through the line-break pass into TEMP.T3, then TEMP.T3 through
// the item pass into the symptom file, which is emptied only now.
#include <vector>

#include "console/console.h"
#include "platform/dosfs.h"
#include "symptomconv/pivar.h"
#include "symptomconv/stages.h"
#include "symptomconv/streams.h"

namespace pivar {

namespace {

// Reads all of in through the pass, handing what it makes to write piece by piece.
template <class Pass, class Write>
void runpass(Pass& pass, FILE* in, const std::string& inpath, Write write) {
  std::vector<char> piece(PIECE);
  size_t n;
  while ((n = std::fread(piece.data(), 1, piece.size(), in)) > 0) {
    pass.feed(piece.data(), n);
    write(pass.out);
  }
  if (std::ferror(in)) fatalreaderror(inpath.c_str());
  pass.finish();
  write(pass.out);
}

void writeoutput(std::string& bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), conv.output) != bytes.size())
    outputfailed();
  bytes.clear();
}

}  // namespace

void convertstage2() {
  linebreakpass breaks;
  runpass(breaks, conv.t2, conv.t2path,
          [](std::string& bytes) { writechecked(conv.t3, bytes, conv.t3path); });
  std::rewind(conv.t2);
  flushrewind(conv.t3, conv.t3path);

  conv.outputemptied = true;
  if (plat::dosftruncate(conv.output) < 0) outputfailed();
  itempass items;
  runpass(items, conv.t3, conv.t3path, writeoutput);
  std::rewind(conv.t3);
  if (std::fflush(conv.output) != 0 || std::ferror(conv.output)) outputfailed();
  std::rewind(conv.output);
}

}  // namespace pivar
