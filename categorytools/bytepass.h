// What the byte passes of the stages share: the sets of bytes a pass acts on, and the output
// written through a cursor into a buffer reserved for the longest text the pass can give.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace teskorin {

// A set of byte values, looked up by the byte: a pass copies runs of the bytes outside it.
using byteset = std::array<bool, 256>;
constexpr byteset bytesof(std::initializer_list<char> bytes) {
  byteset set{};
  for (char c : bytes) set[uint8_t(c)] = true;
  return set;
}

// A pass sizes the buffer for what its input gives when no byte becomes more than one, and asks
// for more only where one byte can become two (a line end); the reserve for the longest text
// means the buffer never moves, and memory beyond what the text needs is not touched. The pass
// keeps the cursor in a variable of its own (a member would be read again after every byte).
class textwriter {
 public:
  textwriter(size_t room, size_t most) {
    text_.reserve(most);
    text_.resize(room);
  }

  char* start() { return text_.data(); }
  // The cursor w, with at least n bytes of room after it.
  char* makeroom(char* w, size_t n) {
    const size_t at = size_t(w - text_.data());
    if (text_.size() - at >= n) return w;
    text_.resize(std::max(at + n, text_.capacity()));
    return text_.data() + at;
  }
  // The text up to the cursor w; the writer is left empty.
  std::string take(char* w) {
    text_.resize(size_t(w - text_.data()));
    return std::move(text_);
  }

 private:
  std::string text_;
};

}  // namespace teskorin
