// For the tools' tests: a console around a FakeConsole that plays a user who
// presses a key only once the program is waiting for one. Keys pushed on the
// FakeConsole are keys typed ahead; keys given to pressWhenWaiting() arrive
// only after more empty key reads than a discard of typed-ahead keys makes, and
// each such arrival records the screen as the user saw it. A wait that never
// gets a key ends with a simulated ctrl-c, so a faulty tool fails its test
// instead of hanging it.
#pragma once

#include <string>
#include <vector>

#include "platform/interrupts.h"
#include "testing/fake_console.h"
#include "tools/key_waits.h"

namespace quillora {

class WaitingUserConsole final : public Console {
 public:
  // What the user saw when pressing a key.
  struct Sight {
    std::string screen;
    int row = 0;
    int column = 0;
  };

  explicit WaitingUserConsole(FakeConsole& screen) : screen_(screen) {}

  void clear() override { screen_.clear(); }
  void print(std::string_view text, bool lineEnd = false) override {
    screen_.print(text, lineEnd);
  }
  void moveTo(int row, int column) override { screen_.moveTo(row, column); }
  void showCursor(bool visible) override { screen_.showCursor(visible); }
  void setColour(int colour) override { screen_.setColour(colour); }
  std::string readLine() override { return screen_.readLine(); }
  void releaseTerminal() override {
    released_ = true;
    screen_.releaseTerminal();
  }
  void reclaimTerminal() override {
    released_ = false;
    screen_.reclaimTerminal();
  }

  bool waitForInput(int) override {
    ++inputWaits_;
    return false;
  }

  std::string readKey() override {
    std::string key = screen_.readKey();
    if (!key.empty()) {
      idleReads_ = 0;
      return key;
    }
    ++idleReads_;
    if (idleReads_ > kKeyDiscardReads && nextKey_ < keys_.size()) {
      idleReads_ = 0;
      sights_.push_back(
          {screen_.screenText(), screen_.cursorRow(), screen_.cursorColumn()});
      key = keys_[nextKey_++];
      if (key == kInterrupt) {
        simulateInterrupt();
        return {};
      }
      return key;
    }
    if (idleReads_ > kGiveUpReads) {
      gaveUp_ = true;
      simulateInterrupt();
    }
    return {};
  }

  // Keys the user presses, one per wait; kInterrupt stands for ctrl-c.
  void pressWhenWaiting(std::vector<std::string> keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
  }
  static constexpr const char* kInterrupt = "<ctrl-c>";

  // One entry per key pressed while waiting.
  const std::vector<Sight>& sights() const { return sights_; }
  std::size_t keysLeft() const { return keys_.size() - nextKey_; }
  // True iff some wait found no key left to press.
  bool gaveUp() const { return gaveUp_; }
  bool released() const { return released_; }
  int inputWaits() const { return inputWaits_; }

 private:
  static constexpr int kGiveUpReads = 1000000;

  FakeConsole& screen_;
  std::vector<std::string> keys_;
  std::size_t nextKey_ = 0;
  std::vector<Sight> sights_;
  int idleReads_ = 0;
  bool gaveUp_ = false;
  bool released_ = false;
  int inputWaits_ = 0;
};

}  // namespace quillora
