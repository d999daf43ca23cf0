/*
 * Keeps a screen in memory as two grids, characters and colours, that share one cursor. Printed
 * text goes through print, which wraps and scrolls by way of newLine, and readLine echoes its
 * scripted line the same way. Cursor positions count from 1 and the grids from 0, hence the "- 1"
 * at each access.
 */
#include "testing/fake_console.h"

#include "base/errors.h"

namespace quillora {

FakeConsole::FakeConsole(int rows, int columns)
    : rows_(rows), columns_(columns) {
  clear();
  // The clear above only sized the grids, so it is not counted.
  clears_ = 0;
}

void FakeConsole::clear() {
  chars_.assign(static_cast<std::size_t>(rows_),
                std::string(static_cast<std::size_t>(columns_), ' '));
  // Cleared cells get colour 0, whatever colour_ is; colour_ itself stays as set.
  colours_.assign(static_cast<std::size_t>(rows_),
                  std::vector<int>(static_cast<std::size_t>(columns_), 0));
  row_ = 1;
  column_ = 1;
  ++clears_;
}

void FakeConsole::newLine() {
  column_ = 1;
  if (row_ < rows_) {
    ++row_;
    return;
  }
  // On the last row the cursor stays put and the rows move up; the top one survives only in the
  // transcript.
  chars_.erase(chars_.begin());
  chars_.push_back(std::string(static_cast<std::size_t>(columns_), ' '));
  colours_.erase(colours_.begin());
  colours_.push_back(std::vector<int>(static_cast<std::size_t>(columns_), 0));
}

void FakeConsole::print(std::string_view text, bool lineEnd) {
  transcript_ += text;
  for (const char c : text) {
    // A line end inside the text ends the line, as on a terminal.
    if (c == '\n') {
      newLine();
      continue;
    }
    // Wrapping waits for the next character: after 80 characters on 80 columns column_ is 81, and
    // a line end then moves down one row, not two.
    if (column_ > columns_) newLine();
    chars_[static_cast<std::size_t>(row_ - 1)]
          [static_cast<std::size_t>(column_ - 1)] = c;
    colours_[static_cast<std::size_t>(row_ - 1)]
            [static_cast<std::size_t>(column_ - 1)] = colour_;
    ++column_;
  }
  if (lineEnd) {
    transcript_ += '\n';
    newLine();
  }
}

void FakeConsole::moveTo(int row, int column) {
  // Checked before either field changes, so a refused move leaves the cursor where it was.
  if (row < 1 || row > rows_ || column < 1 || column > columns_)
    throw GeneralError{};
  row_ = row;
  column_ = column;
}

std::string FakeConsole::readKey() {
  ++keyReads_;
  if (keys_.empty()) return {};
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}

std::string FakeConsole::readLine() {
  std::string line;
  if (!lines_.empty()) {
    line = lines_.front();
    lines_.pop_front();
  }
  // With no scripted line left, this still ends the row.
  print(line, true);
  return line;
}

void FakeConsole::pushKeys(std::string_view chars) {
  for (const char c : chars) keys_.push_back(std::string(1, c));
}

std::string FakeConsole::rowText(int row) const {
  std::string text = chars_[static_cast<std::size_t>(row - 1)];
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Blank rows above the last filled one stay: text on row 3 alone gives two empty lines first.
std::string FakeConsole::screenText() const {
  int last = rows_;
  while (last > 0 && rowText(last).empty()) --last;
  std::string out;
  for (int r = 1; r <= last; ++r) out += rowText(r) + "\n";
  return out;
}

char FakeConsole::charAt(int row, int column) const {
  return chars_[static_cast<std::size_t>(row - 1)]
               [static_cast<std::size_t>(column - 1)];
}

int FakeConsole::colourAt(int row, int column) const {
  return colours_[static_cast<std::size_t>(row - 1)]
                 [static_cast<std::size_t>(column - 1)];
}

}  // namespace quillora
