// A console for tests: a grid of characters and colours with a cursor, fed
// keys and typed lines from scripted queues. Tests compare its screen to
// text and read the transcript of everything printed.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/console.h"

namespace quillora {

class FakeConsole : public Console {
 public:
  explicit FakeConsole(int rows = 25, int columns = 80);

  void clear() override;
  void print(std::string_view text, bool lineEnd = false) override;
  void moveTo(int row, int column) override;
  void showCursor(bool visible) override { cursorVisible_ = visible; }
  void setColour(int colour) override { colour_ = colour; }
  std::string readKey() override;
  std::string readLine() override;
  void releaseTerminal() override { ++releases_; }
  void reclaimTerminal() override { ++reclaims_; }
  // Never waits: keys come only from the script.
  bool waitForInput(int) override {
    ++inputWaits_;
    return !keys_.empty();
  }
  void beginFullScreen() override { ++fullScreenBegins_; }
  int rowCount() override { return rows_; }
  int columnCount() override { return columns_; }

  // Scripting.
  void pushKey(std::string key) { keys_.push_back(std::move(key)); }
  void pushKeys(std::string_view chars);  // one key per character
  void pushArrow(int scanCode) {
    keys_.push_back(std::string(1, '\0') + char(scanCode));
  }
  void pushLine(std::string line) { lines_.push_back(std::move(line)); }
  std::size_t pendingKeys() const { return keys_.size(); }

  // Inspection. Rows and columns count from 1.
  std::string rowText(int row) const;  // trailing blanks removed
  std::string screenText() const;      // all rows, trailing blank rows removed
  char charAt(int row, int column) const;
  int colourAt(int row, int column) const;
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  bool cursorVisible() const { return cursorVisible_; }
  int colour() const { return colour_; }
  const std::string& transcript() const { return transcript_; }
  int clears() const { return clears_; }
  int keyReads() const { return keyReads_; }
  int releases() const { return releases_; }
  int reclaims() const { return reclaims_; }
  int inputWaits() const { return inputWaits_; }
  int fullScreenBegins() const { return fullScreenBegins_; }

 private:
  void newLine();

  int rows_;
  int columns_;
  std::vector<std::string> chars_;
  std::vector<std::vector<int>> colours_;
  int row_ = 1;
  int column_ = 1;
  int colour_ = kLightGrey;
  bool cursorVisible_ = true;
  std::deque<std::string> keys_;
  std::deque<std::string> lines_;
  std::string transcript_;
  int clears_ = 0;
  int keyReads_ = 0;
  int releases_ = 0;
  int reclaims_ = 0;
  int inputWaits_ = 0;
  int fullScreenBegins_ = 0;
};

}  // namespace quillora
