/*
 * Keeps a cursor, counted from 1, over two flat arrays of characters and colours, which print
 * fills and moveTo repositions.
 */
#include "grid_console.h"

#include <algorithm>

#include "base/errors.h"

namespace quillora::bench {

GridConsole::GridConsole(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      chars_(static_cast<std::size_t>(rows) * columns, ' '),
      colours_(static_cast<std::size_t>(rows) * columns, 0) {}

void GridConsole::clear() {
  std::fill(chars_.begin(), chars_.end(), ' ');
  std::fill(colours_.begin(), colours_.end(), 0);
  row_ = 1;
  column_ = 1;
}

void GridConsole::print(std::string_view text, bool lineEnd) {
  for (const char c : text) {
    // Wrapping waits for the next character, so a text that exactly fills a row and then ends the
    // line moves down one row, not two.
    if (column_ > columns_) {
      column_ = 1;
      // The grid does not scroll: past the bottom, text overwrites the last row.
      row_ = std::min(row_ + 1, rows_);
    }
    const std::size_t at = index(row_, column_);
    chars_[at] = c;
    colours_[at] = static_cast<unsigned char>(colour_);
    ++column_;
  }
  printed_ += static_cast<long long>(text.size());
  if (lineEnd) {
    column_ = 1;
    row_ = std::min(row_ + 1, rows_);
  }
}

void GridConsole::moveTo(int row, int column) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) {
    throw GeneralError{};
  }
  row_ = row;
  column_ = column;
}

char GridConsole::charAt(int row, int column) const {
  return chars_[index(row, column)];
}

}  // namespace quillora::bench
