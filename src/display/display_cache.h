// What the soup map shows of every cell, kept while the soup is shown so that
// the menu can redraw without opening every warrior file again.
#pragma once

#include <cstdint>
#include <vector>

namespace quillora {

struct DisplayCacheEntry {
  std::int16_t length = 0;
  std::int16_t originFirst = 0;
  std::int16_t originSecond = 0;
  std::int16_t speciesFirst = 0;
  std::int16_t speciesSecond = 0;
};

// Rows 0..ysize and columns 0..xsize; row 0 and column 0 are not used.
class DisplayCache {
 public:
  DisplayCache() = default;
  DisplayCache(int xsize, int ysize)
      : columns_(xsize + 1),
        entries_(static_cast<std::size_t>(xsize + 1) * (ysize + 1)) {}

  bool empty() const { return entries_.empty(); }
  DisplayCacheEntry& at(int x, int y) {
    return entries_[static_cast<std::size_t>(y) * columns_ + x];
  }
  const DisplayCacheEntry& at(int x, int y) const {
    return entries_[static_cast<std::size_t>(y) * columns_ + x];
  }

 private:
  int columns_ = 0;
  std::vector<DisplayCacheEntry> entries_;
};

}  // namespace quillora
