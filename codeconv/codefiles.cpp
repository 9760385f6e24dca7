// The file layer around GANTRIX's byte passes: blocks read and written with every failure
// caught, the output emptied only when it is written, and the clean-up after a failure.
#include <string>
#include <vector>

#include "codeconv/gantrix.h"
#include "console/console.h"
#include "platform/dosfs.h"

namespace gantrix {

namespace {

// Removes what holds this run's unfinished work: TEMP2, and the output when this run made it or
// emptied it (a device is never removed).
void removeunfinished() {
  closequietly(temp2stream);
  if (!temp2path.empty()) plat::dosremove(temp2path);
  bool ours = outputcreated || outputemptied;
  closequietly(outputstream);
  if (ours && !outputpath.empty()) plat::dosremove(outputpath);
}

}  // namespace

size_t readblock(FILE* f, uint8_t* buf, size_t cap, const std::string& path) {
  size_t got = std::fread(buf, 1, cap, f);
  if (got < cap && std::ferror(f)) readfailed(path);
  return got;
}

void writeblock(FILE* f, const char* p, size_t n, const std::string& path) {
  if (n != 0 && std::fwrite(p, 1, n, f) != n) writefailed(path);
}

void writeblock(FILE* f, const std::string& bytes, const std::string& path) {
  writeblock(f, bytes.data(), bytes.size(), path);
}

void endwrite(FILE* f, const std::string& path) {
  if (std::fflush(f) != 0 || std::ferror(f)) writefailed(path);
  std::rewind(f);
}

void startoutput() {
  int r = plat::dosftruncate(outputstream);
  if (r < 0) writefailed(outputpath);
  outputemptied = r == 0;
}

void copytemp1() {
  startoutput();
  std::vector<uint8_t> buf(1 << 20);
  while (size_t got = readblock(temp1stream, buf.data(), buf.size(), temp1path))
    writeblock(outputstream, reinterpret_cast<const char*>(buf.data()), got, outputpath);
  std::rewind(temp1stream);
  endwrite(outputstream, outputpath);
}

void closewritten(FILE*& f, const std::string& path) {
  if (!f) return;
  FILE* g = f;
  f = nullptr;
  if (plat::dosfclose(g) != 0) writefailed(path);
}

void closequietly(FILE*& f) {
  if (f) plat::dosfclose(f);
  f = nullptr;
}

void dropoutput() {
  closequietly(outputstream);
  if (outputcreated) plat::dosremove(outputpath);
}

void deletework(const std::string& path) {
  if (plat::dosexists(path)) plat::dosremove(path);
}

void writefailed(const std::string& path) {
  removeunfinished();
  fatalmessage((path + "の書き込みエラーが発生しました."_sj).c_str());
}

void readfailed(const std::string& path) {
  removeunfinished();
  fatalreaderror(path.c_str());
}

}  // namespace gantrix
