// Whole runs of NOLU over a fixture tree: a working directory with its settings, the exception
// list and category files that no test name matches, symptom files under TREE, and the program
// run headless from a key file.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/sjis.h"
#include "console/tests/headlesstest.h"

namespace nolu {

class RoadTest : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    dir = headlesstest::tempdir("noluroad");
    std::filesystem::create_directory(dir + "/TREE");
    std::string ini(160, '\0');
    ini.replace(0, 5, "TREE\\");
    headlesstest::writefile(dir + "/ini.dir", ini);
    headlesstest::writefile(dir + "/except1.txt", tosjis("細菌性肺炎!肺炎\r\n"));
    // One category each that no name of these tests matches: the category list stays empty.
    std::string onecat = std::string("\x00\x01\xff\xff\xff\xf7\x00\x00\xff\xf7", 10) +
                         tosjis("ダミー") + std::string(2, '\0');
    headlesstest::writefile(dir + "/aisign.bin", onecat + std::string(1, '\0'));
    headlesstest::writefile(dir + "/ailoca.bin", onecat);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // A symptom file below TREE (its name in UTF-8, subdirectories made as needed), its text given
  // in UTF-8.
  void symptomfile(const std::string& name, const std::string& utf8) {
    std::filesystem::path p = std::filesystem::path(dir) / "TREE" / name;
    std::filesystem::create_directories(p.parent_path());
    headlesstest::writefile(p.string(), tosjis(utf8));
  }
  // The help directory H\ in ini.dir, with one help file of one line.
  void helpfile(const std::string& name, const std::string& utf8) {
    std::string ini(160, '\0');
    ini.replace(0, 5, "TREE\\");
    ini.replace(80, 2, "H\\");
    headlesstest::writefile(dir + "/ini.dir", ini);
    std::filesystem::create_directories(dir + "/H");
    headlesstest::writefile(dir + "/H/" + name, tosjis(utf8 + "\r\n"));
  }
  headlesstest::Run run(const std::string& keys, bool printer = false) {
    headlesstest::Options opt;
    opt.workdir = dir;
    opt.printer = printer;
    return headlesstest::run(std::string(SUITE_BIN_DIR) + "/nolu", {}, keys, opt);
  }
  // BLOMET builds a category file from a category text (lines in UTF-8, each ended by CR LF).
  void blomet(const std::string& textname, const std::string& utf8) {
    headlesstest::writefile(dir + "/" + textname, tosjis(utf8));
    headlesstest::Options opt;
    opt.workdir = dir;
    ASSERT_EQ(
        headlesstest::run(std::string(SUITE_BIN_DIR) + "/blomet", {textname, "1"}, "", opt).status,
        0)
        << textname;
  }
  // "X00,X01,..." for n names.
  static std::string numberednames(int n) {
    std::string names;
    for (int k = 0; k < n; ++k)
      names += (k ? "," : "") + std::string(k < 10 ? "X0" : "X") + std::to_string(k);
    return names;
  }
  // A file of n items, item k listing names(k).
  template <typename F>
  void itemfile(const std::string& name, int n, F names) {
    std::string text = "テスト\r\n";
    for (int k = 0; k < n; ++k) text += "#項目" + std::to_string(k) + "(" + names(k) + ")\r\n";
    symptomfile(name, text);
  }
  // Keys that mark the first n items of the chosen file affirmative and leave for the prompt.
  static std::string markfirst(int n) {
    std::string keys;
    for (int k = 0; k < n; ++k) keys += k ? " DOWN RET" : " RET";
    return keys + " ESC";
  }
  // The frame of the results screen: the last frame whose status bar names it.
  static int resultsframe(const headlesstest::Run& r, int from = 0) {
    for (size_t i = size_t(from); i < r.frames.size(); ++i)
      if (r.frames[i].row(25).find("診断病名表示画面") != std::string::npos) return int(i);
    return -1;
  }
};

}  // namespace nolu
