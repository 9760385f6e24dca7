// The viewer's loaded text: display lines cut at screencols, the colour in force written again
// at each line start. Loading needs an open console (for screencols and the fatal messages).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct ViewText {
  std::string pno2;
  std::vector<size_t> lineindex;  // start of line k at k - 1, then the end of the text
  int lines = 0;
  int markline = -1;
};

void loadviewtext(const std::string& data, int mark, ViewText& t);
