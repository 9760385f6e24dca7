// The platform's share of the programs' time, each as a ratio to the plain tool a user would
// compare with, measured side by side in one run (the counter "ratio" of each row):
//   ratio_nolu_to_fileselection_vs_find  NOLU from start to the first file-selection frame on a
//                                        tree of 99 directories and 500 entries, beside `find`
//   ratio_nolu_to_title_vs_find          NOLU from start to its title frame, beside `find`
//   ratio_blomet_vs_cp                   BLOMET on 3999 sign names, whole run, beside `cp` of
//                                        its category text (ratio_vs_synced_copy: beside a
//                                        copy synced to the disk, as BLOMET syncs its file)
//   ratio_render_bytes_vs_changed_cells  the presenter's bytes for each key of a session over
//                                        every NOLU screen, beside the changed cells x 3 (the
//                                        highest ratio of any key; max_results_updown for the
//                                        results screen's Down and Up; the same with _bce for
//                                        a terminal that erases in colour; RATIO_TRACE=1
//                                        prints every key)
//   ratio_second_diagnosis_vs_cat        steps 1, 3 and 4 of a diagnosis at the limits, beside
//                                        `cat` of its 50 files
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/diagnosedata.h"
#include "bench/signtext.h"
#include "console/sjis.h"
#include "console/tests/headlesstest.h"
#include "platform/render.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string workdir(const std::string& tag) {
  std::string d = (fs::temp_directory_path() / ("suite-ratio-" + tag)).string();
  fs::create_directories(d);
  return d;
}

// Runs a program (by path, or by name through PATH) in dir with its output thrown away and the
// given settings added; returns the seconds it took.
double timedrun(const std::string& program, const std::vector<std::string>& args,
                const std::string& dir, const std::vector<std::string>& settings = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("DOSCON_", 0) != 0) env.push_back(v);
  }
  env.insert(env.end(), settings.begin(), settings.end());
  std::vector<char*> argv{const_cast<char*>(program.c_str())}, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = 0;
  if (posix_spawnp(&pid, program.c_str(), &fa, nullptr, argv.data(), envp.data()) == 0)
    waitpid(pid, &status, 0);
  auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&fa);
  return std::chrono::duration<double>(end - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Each iteration runs the program's work and then its reference; the ratio is of the medians.
template <typename Work, typename Reference>
void sidebyside(benchmark::State& state, Work work, Reference reference) {
  std::vector<double> w, r;
  for (auto _ : state) {
    w.push_back(work());
    r.push_back(reference());
  }
  state.counters["work_ms"] = median(w) * 1e3;
  state.counters["reference_ms"] = median(r) * 1e3;
  state.counters["ratio"] = median(w) / median(r);
}

// A working directory for NOLU with a tree at the table limits: the root and 98 subdirectories
// (99 directories), 98 back entries and 304 symptom files (500 entries).
std::string noludir() {
  std::string dir = workdir("nolu");
  if (fs::exists(dir + "/TREE")) return dir;
  int files = 0;
  for (int d = 1; d <= 98; ++d) {
    std::string sub = dir + "/TREE/D" + std::to_string(d);
    fs::create_directories(sub);
    for (int k = 0; k < (d <= 10 ? 4 : 3); ++k, ++files)
      headlesstest::writefile(sub + "/S" + std::to_string(files) + ".QD", "#a(X)\r\n");
  }
  std::string ini(160, '\0');
  ini.replace(0, 5, "TREE\\");
  headlesstest::writefile(dir + "/ini.dir", ini);
  headlesstest::writefile(dir + "/except1.txt", tosjis("細菌性肺炎!肺炎\r\n"));
  headlesstest::writefile(dir + "/title.keys", "");
  headlesstest::writefile(dir + "/select.keys", "ESC");
  return dir;
}

void noluvsfind(benchmark::State& state, const char* keys) {
  std::string dir = noludir();
  std::string nolu = std::string(SUITE_BIN_DIR) + "/nolu";
  sidebyside(
      state, [&] { return timedrun(nolu, {}, dir, {"DOSCON_KEYS=" + dir + "/" + keys}); },
      [&] { return timedrun("find", {"TREE"}, dir); });
}

void ratio_nolu_to_fileselection_vs_find(benchmark::State& state) {
  noluvsfind(state, "select.keys");
}
void ratio_nolu_to_title_vs_find(benchmark::State& state) {
  noluvsfind(state, "title.keys");
}
BENCHMARK(ratio_nolu_to_fileselection_vs_find)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(ratio_nolu_to_title_vs_find)->Iterations(200)->Unit(benchmark::kMillisecond);

void ratio_blomet_vs_cp(benchmark::State& state) {
  std::string dir = workdir("blomet");
  headlesstest::writefile(dir + "/scateg.txt", blomet::benchdata::signtext());
  headlesstest::writefile(dir + "/none.keys", "");
  std::string blomet = std::string(SUITE_BIN_DIR) + "/blomet";
  // Only a run that writes the category file is the work measured, not a fatal end.
  headlesstest::Options opt;
  opt.workdir = dir;
  fs::remove(dir + "/aisign.bin");
  if (headlesstest::run(blomet, {"scateg.txt", "1"}, "", opt).status != 0 ||
      !fs::exists(dir + "/aisign.bin")) {
    state.SkipWithError("BLOMET did not write aisign.bin");
    return;
  }
  // BLOMET syncs its file to the disk before it replaces the old one, and cp does not: the
  // same run beside a copy that syncs too (dd conv=fsync) is ratio_vs_synced_copy.
  std::vector<double> synced;
  sidebyside(
      state,
      [&] {
        return timedrun(blomet, {"scateg.txt", "1"}, dir, {"DOSCON_KEYS=" + dir + "/none.keys"});
      },
      [&] {
        synced.push_back(
            timedrun("dd", {"if=scateg.txt", "of=synced.txt", "conv=fsync", "status=none"}, dir));
        return timedrun("cp", {"scateg.txt", "copy.txt"}, dir);
      });
  state.counters["synced_copy_ms"] = median(synced) * 1e3;
  state.counters["ratio_vs_synced_copy"] =
      state.counters["work_ms"] / state.counters["synced_copy_ms"];
}
BENCHMARK(ratio_blomet_vs_cp)->Iterations(100)->Unit(benchmark::kMillisecond);

// One cell image of a headless frame.
plat::ScreenImage imageof(const headlesstest::Frame& f) {
  plat::ScreenImage s;
  s.rows = int(f.bytes.size());
  s.cols = s.rows ? int(f.bytes[0].size() / 2) : 0;
  s.cells.resize(size_t(s.cols) * size_t(s.rows) * 2);
  for (int y = 1; y <= s.rows; ++y)
    for (int x = 1; x <= s.cols; ++x) {
      size_t i = (size_t(y - 1) * size_t(s.cols) + size_t(x - 1)) * 2;
      s.cells[i] = uint8_t(f.byte(x, y));
      s.cells[i + 1] = uint8_t(f.attr(x, y));
    }
  s.cx = f.cx - 1;
  s.cy = f.cy - 1;
  return s;
}

// A session over every screen of NOLU: title, file selection, item screen, prompt, results
// screen (scrolled down and up) and its dialogs, with 25 candidates and 19 category results.
headlesstest::Run nolusession() {
  std::string dir = workdir("render");
  fs::create_directories(dir + "/TREE/SUB");
  std::string ini(160, '\0');
  ini.replace(0, 5, "TREE\\");
  headlesstest::writefile(dir + "/ini.dir", ini);
  headlesstest::writefile(dir + "/except1.txt", tosjis("細菌性肺炎!肺炎\r\n"));
  std::string signs, names;
  for (int k = 0; k < 19; ++k) signs += "/X" + std::to_string(100 + k) + "/\r\n";
  for (int k = 0; k < 25; ++k) names += (k ? "," : "") + std::string("X") + std::to_string(100 + k);
  headlesstest::Options opt;
  opt.workdir = dir;
  headlesstest::writefile(dir + "/scateg.txt", signs);
  headlesstest::writefile(dir + "/lcateg.txt", tosjis("/胃/\r\n"));
  std::string blomet = std::string(SUITE_BIN_DIR) + "/blomet";
  headlesstest::run(blomet, {"scateg.txt", "1"}, "", opt);
  headlesstest::run(blomet, {"lcateg.txt", "1"}, "", opt);
  std::string text = tosjis("テスト\r\n");
  for (int k = 0; k < 12; ++k)
    text += "#" + tosjis("項目") + std::to_string(k) + tosjis("の説明文") + "(" + names + ")\r\n";
  headlesstest::writefile(dir + "/TREE/S.QD", text);
  headlesstest::writefile(dir + "/TREE/SUB/T.QD", text);
  std::string keys = "ESC RIGHT LEFT DOWN UP RIGHT RET RET LEFT RIGHT RET ";  // into SUB and back
  keys += "RET DOWN RET DOWN DOWN RET UP ESC RET ";                           // marks, the prompt
  for (int k = 0; k < 12; ++k) keys += "DOWN ";
  for (int k = 0; k < 12; ++k) keys += "UP ";
  keys += "F2";
  return headlesstest::run(std::string(SUITE_BIN_DIR) + "/nolu", {}, keys, opt);
}

// The presenter's bytes for each key of the session beside its changed cells x 3.
struct renderratios {
  double worst = 0, worstresults = 0, allkeys = 0;
  int keys = 0;
};

renderratios renderkeys(const headlesstest::Run& session, const plat::RenderOptions& opt,
                        const char* trace) {
  renderratios r;
  double bytes = 0, cells = 0;
  for (size_t i = 1; i < session.frames.size(); ++i) {
    plat::ScreenImage a = imageof(session.frames[i - 1]), b = imageof(session.frames[i]);
    if (a.cells.size() != b.cells.size()) continue;
    size_t changed = 0;
    for (size_t k = 0; k < a.cells.size(); k += 2)
      changed += a.cells[k] != b.cells[k] || a.cells[k + 1] != b.cells[k + 1];
    if (changed == 0) continue;
    size_t out = plat::renderupdate(a, b, opt).size();
    double ratio = double(out) / double(changed * 3);
    if (std::getenv("RATIO_TRACE"))  // each key on its own
      std::fprintf(stderr, "%s frame %zu: %zu cells changed, %zu bytes, ratio %.2f, %s\n", trace,
                   i + 1, changed, out, ratio, session.frames[i].row(b.rows).c_str());
    r.worst = std::max(r.worst, ratio);
    bool results = session.frames[i].row(b.rows).find("診断病名表示画面") != std::string::npos &&
                   session.frames[i - 1].row(b.rows).find("診断病名表示画面") != std::string::npos;
    if (results) r.worstresults = std::max(r.worstresults, ratio);
    bytes += double(out);
    cells += double(changed);
    ++r.keys;
  }
  r.allkeys = cells > 0 ? bytes / (cells * 3) : 0;
  return r;
}

void ratio_render_bytes_vs_changed_cells(benchmark::State& state) {
  headlesstest::Run session = nolusession();
  plat::RenderOptions plain, bce;
  bce.bce = true;
  renderratios r, e;
  for (auto _ : state) {
    r = renderkeys(session, plain, "every cell written:");
    e = renderkeys(session, bce, "erase in colour:");
  }
  state.counters["keys"] = r.keys;
  state.counters["ratio"] = r.worst;  // the highest of any key
  state.counters["max_results_updown"] = r.worstresults;
  state.counters["all_keys"] = r.allkeys;
  // The same keys for a terminal that erases in the current colours (terminfo bce).
  state.counters["ratio_bce"] = e.worst;
  state.counters["max_results_updown_bce"] = e.worstresults;
  state.counters["all_keys_bce"] = e.allkeys;
}
BENCHMARK(ratio_render_bytes_vs_changed_cells)->Iterations(1)->Unit(benchmark::kMillisecond);

void ratio_second_diagnosis_vs_cat(benchmark::State& state) {
  std::string dir = nolu::benchdata::diagnosissetup();
  std::vector<std::string> files;
  for (int f = 0; f < nolu::SELFIL; ++f) files.push_back("F" + std::to_string(f) + ".QD");
  nolu::linenum = nolu::collectlines();  // the first diagnosis
  sidebyside(
      state,
      [&] {
        auto start = std::chrono::steady_clock::now();
        using namespace nolu;
        linenum = collectlines();
        dis2num = splitdiseases(linenum);
        disnum = mergediseases(dis2num, linenum);
        rankdiseases(disnum);
        benchmark::DoNotOptimize(rankorder[0]);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      },
      [&] { return timedrun("cat", files, dir); });
}
BENCHMARK(ratio_second_diagnosis_vs_cat)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
