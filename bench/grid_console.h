// A console that only stores what it is given into a grid of characters and
// colours, so that a timed draw measures the program and not a terminal.
// Keys are never waiting.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace quillora::bench {

class GridConsole final : public Console {
 public:
  GridConsole(int rows, int columns);

  void clear() override;
  void print(std::string_view text, bool lineEnd = false) override;
  // Throws GeneralError outside the grid, as a real console does.
  void moveTo(int row, int column) override;
  void showCursor(bool) override {}
  void setColour(int colour) override { colour_ = colour; }
  std::string readKey() override { return {}; }
  std::string readLine() override { return {}; }
  void releaseTerminal() override {}
  void reclaimTerminal() override {}

  // Row and column count from 1.
  char charAt(int row, int column) const;
  // Characters stored so far; lets a caller check that a draw did its work.
  long long printed() const { return printed_; }

 private:
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row - 1) * columns_ + (column - 1);
  }

  int rows_;
  int columns_;
  std::vector<char> chars_;
  std::vector<unsigned char> colours_;
  int row_ = 1;
  int column_ = 1;
  int colour_ = kLightGrey;
  long long printed_ = 0;
};

// A console that drops everything, for a run without the soup shown.
class NullConsole final : public Console {
 public:
  void clear() override {}
  void print(std::string_view text, bool lineEnd = false) override {
    printed_ += static_cast<long long>(text.size()) + (lineEnd ? 1 : 0);
  }
  void moveTo(int, int) override {}
  void showCursor(bool) override {}
  void setColour(int) override {}
  std::string readKey() override { return {}; }
  std::string readLine() override { return {}; }
  void releaseTerminal() override {}
  void reclaimTerminal() override {}

  long long printed() const { return printed_; }

 private:
  long long printed_ = 0;
};

}  // namespace quillora::bench
