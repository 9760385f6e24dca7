// The streams of one conversion: written in pieces with every write tested, and closed together
// when a result screen is left.
#include "console/console.h"
#include "platform/dosfs.h"
#include "symptomconv/pivar.h"
#include "symptomconv/streams.h"

namespace pivar {

conversionfiles conv;
int errorcount = 0;

void resetconversion() {
  conv = conversionfiles{};
  errorcount = 0;
}

void fatalwriteerror(const std::string& path) {
  fatalmessage((path + "の書き込みエラーが発生しました."_sj).c_str());
}

void writechecked(FILE* f, std::string& bytes, const std::string& path) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
    fatalwriteerror(path);
  bytes.clear();
}

void flushrewind(FILE* f, const std::string& path) {
  if (!f) return;
  if (std::fflush(f) != 0 || std::ferror(f)) fatalwriteerror(path);
  std::rewind(f);
}

namespace {
bool closedwell(FILE*& f) {
  if (!f) return true;
  bool failed = std::ferror(f) != 0;
  if (plat::dosfclose(f) != 0) failed = true;
  f = nullptr;
  return !failed;
}
}  // namespace

void closechecked(FILE*& f, const std::string& path) {
  if (!closedwell(f)) fatalwriteerror(path);
}

void outputfailed() {
  closedwell(conv.output);
  // Half a symptom file would be read as a whole one.
  if (conv.outputemptied) plat::dosremove(conv.outputpath);
  fatalwriteerror(conv.outputpath);
}

void closeconversion() {
  if (conv.source) plat::dosfclose(conv.source);
  conv.source = nullptr;
  // The output first: once it is known complete, a work file's failure cannot hide that.
  if (!closedwell(conv.output)) outputfailed();
  closechecked(conv.t1, conv.t1path);
  closechecked(conv.t2, conv.t2path);
  closechecked(conv.t3, conv.t3path);
  prnclose();
}

}  // namespace pivar
