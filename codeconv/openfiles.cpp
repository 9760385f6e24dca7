// The command line's files: the names checked and derived, the overwrite prompt, and the five
// streams opened; every refusal is the usage screen.
#include "codeconv/gantrix.h"
#include "console/console.h"
#include "platform/dosfs.h"

namespace gantrix {

namespace {

bool fits(const std::string& path) {
  return path.size() < PATHLEN;
}

void askoverwrite() {
  putcenteredtail("このファイルは既に存在します.上書きしますか(Y(RET) or N)?"_sj,
                  int(outputpath.size()), screenrows / 3, 33);
  conputs(outputpath);
  for (;;) {
    int key = getkey();
    if (key == 'Y' || key == 'y' || key == KEYRET) return;
    if (key == 'N' || key == 'n') showcodeusage();
  }
}

// True when a work file already is the file id names.
bool workfileis(const plat::DosFileId& id) {
  plat::DosFileId w;
  for (const std::string* path : {&temp0path, &temp1path, &temp2path})
    if (plat::dosfileid(*path, w) && w == id) return true;
  return false;
}

FILE* openwork(const std::string& path) {
  FILE* f = plat::dosfopen(path, "wb+", plat::DOSF_NOFOLLOW);
  if (!f) showcodeusage();
  return f;
}

}  // namespace

void openfiles(const std::vector<std::string>& args) {
  if (!fits(args[0])) showcodeusage();
  inputpath = args[0];
  // Only a regular file: a directory, a device or a FIFO is no text to convert.
  inputstream = plat::dosfopen(inputpath, "rb", plat::DOSF_REGULAR);
  if (!inputstream) showcodeusage();

  outputpath = args.size() >= 2 ? args[1] : outputname(args[0]);
  const std::string workdir = args.size() == 3 ? args[2] : "";
  temp0path = workpath(workdir, "temp0.tmp");
  temp1path = workpath(workdir, "temp1.tmp");
  temp2path = workpath(workdir, "temp2.tmp");
  if (!fits(outputpath) || !fits(temp0path) || !fits(temp1path) || !fits(temp2path))
    showcodeusage();

  // The same file under another name is found by its identity, before anything is opened for
  // writing: "wb+" would empty it.
  plat::DosFileId in, out;
  if (!plat::dosfileid(inputpath, in)) showcodeusage();
  bool outexists = plat::dosfileid(outputpath, out);
  if ((outexists && out == in) || workfileis(in) || (outexists && workfileis(out))) showcodeusage();

  if (plat::dosexists(outputpath)) {
    if (plat::dosisdir(outputpath)) showcodeusage();
    askoverwrite();
  }
  // Not emptied here: the old file stays as it was until the output is written.
  outputstream = plat::dosfopen(outputpath, "wb+", plat::DOSF_KEEP, &outputcreated);
  if (!outputstream) showcodeusage();
  if (outputcreated && plat::dosfileid(outputpath, out) && workfileis(out)) {
    dropoutput();
    showcodeusage();
  }
  temp0stream = openwork(temp0path);
  temp1stream = openwork(temp1path);
  temp2stream = openwork(temp2path);
}

}  // namespace gantrix
