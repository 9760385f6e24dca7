// Headless mode: keys from a token file (DOSCON_KEYS), frames of the screen appended to a file
// (DOSCON_SCREEN), and the session state that lets a child program read on where its parent stood.
#pragma once
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/vram.h"

namespace plat {

// Parses the key tokens of a key file; false with a message on a token it does not know.
bool parsekeytokens(const std::string& text, std::vector<BiosKey>& keys, std::string& error);
// One frame as the screen file holds it.
std::string formatframe(const ScreenImage& s, int number);
// The row of cells as UTF-8 for people to read.
std::string rowtext(const ScreenImage& s, int y);

}  // namespace plat
