// A console that passes everything on to another and remembers whether the
// text printed last ended its line, so that an error stop can put its
// message on a line of its own after a report line left open.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace quillora {

class LineTrackingConsole final : public Console {
 public:
  explicit LineTrackingConsole(Console& inner) : inner_(inner) {}

  // Returns true iff nothing was printed since the last line end or clear.
  bool atLineStart() const { return atLineStart_; }

  void clear() override {
    inner_.clear();
    atLineStart_ = true;
  }
  void print(std::string_view text, bool lineEnd = false) override {
    inner_.print(text, lineEnd);
    if (lineEnd) {
      atLineStart_ = true;
    } else if (!text.empty()) {
      atLineStart_ = text.back() == '\n';
    }
  }
  void printError(std::string_view line) override { inner_.printError(line); }
  void moveTo(int row, int column) override { inner_.moveTo(row, column); }
  void showCursor(bool visible) override { inner_.showCursor(visible); }
  void setColour(int colour) override { inner_.setColour(colour); }
  std::string readKey() override { return inner_.readKey(); }
  std::string readLine() override {
    std::string line = inner_.readLine();
    atLineStart_ = true;
    return line;
  }
  void releaseTerminal() override { inner_.releaseTerminal(); }
  void reclaimTerminal() override { inner_.reclaimTerminal(); }
  void reclaimTerminalAsLeft() override { inner_.reclaimTerminalAsLeft(); }
  bool waitForInput(int milliseconds) override {
    return inner_.waitForInput(milliseconds);
  }
  void beginFullScreen() override { inner_.beginFullScreen(); }
  int rowCount() override { return inner_.rowCount(); }
  int columnCount() override { return inner_.columnCount(); }

 private:
  Console& inner_;
  bool atLineStart_ = true;
};

}  // namespace quillora
