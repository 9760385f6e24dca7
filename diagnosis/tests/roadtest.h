// Whole runs of NOLU over a fixture tree: the settings, the exception pair 細菌性肺炎!肺炎,
// category files that no test name matches, symptom files under TREE, and keys that mark items.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/tests/categorytest.h"
#include "console/sjis.h"
#include "diagnosis/tests/nolurun.h"

namespace nolu {

class RoadTest : public NoluRun {
 protected:
  RoadTest() : NoluRun("noluroad") {}
  void SetUp() override {
    NoluRun::SetUp();
    tree("細菌性肺炎!肺炎\r\n");
    // One category each that no name of these tests matches: the category list stays empty.
    put("aisign.bin", categorytest::catbytes({{"ダミー"}}, true));
    put("ailoca.bin", categorytest::catbytes({{"ダミー"}}, false));
  }
  void symptomfile(const std::string& name, const std::string& utf8) {
    put("TREE/" + name, tosjis(utf8));
  }
  Run run(const std::string& keys, bool printer = false) {
    return NoluRun::run("nolu", {}, keys, printer);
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
  // The help directory H\ in ini.dir, with one help file of one line.
  void helpfile(const std::string& name, const std::string& utf8) {
    records("ini.dir", {"TREE\\", "H\\"});
    put("H/" + name, tosjis(utf8 + "\r\n"));
  }
};

}  // namespace nolu
