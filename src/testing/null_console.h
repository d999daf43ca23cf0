// A console that drops everything it is given, for a run whose output does
// not matter (the bench's headless runs).
#pragma once

#include "platform/console.h"

namespace quillora {

class NullConsole final : public Console {
 public:
  void clear() override {}
  void print(std::string_view, bool = false) override {}
  void moveTo(int, int) override {}
  void showCursor(bool) override {}
  void setColour(int) override {}
  std::string readKey() override { return {}; }
  std::string readLine() override { return {}; }
  void releaseTerminal() override {}
  void reclaimTerminal() override {}
};

}  // namespace quillora
