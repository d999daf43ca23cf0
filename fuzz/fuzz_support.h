// Helpers shared by the fuzz targets: a console that swallows everything, a
// scratch directory that lives as long as the fuzzing process, and a check
// that stops the process with a message when a property fails.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace quillora::fuzz {

// Prints what failed and the offending input, then aborts so that libFuzzer
// saves the input as a crash.
[[noreturn]] void fail(std::string_view what, std::string_view input);

inline void check(bool holds, std::string_view what, std::string_view input) {
  if (!holds) fail(what, input);
}

class SilentConsole final : public Console {
 public:
  void clear() override {}
  void print(std::string_view text, bool lineEnd) override;
  void moveTo(int, int) override {}
  void showCursor(bool) override {}
  void setColour(int) override {}
  std::string readKey() override { return ""; }
  std::string readLine() override { return ""; }
  void releaseTerminal() override {}
  void reclaimTerminal() override {}

  // Everything printed since the last clearTranscript().
  const std::string& transcript() const { return transcript_; }
  void clearTranscript() { transcript_.clear(); }

 private:
  std::string transcript_;
};

// The process's scratch directory, created on first use and removed at
// exit.
const std::string& scratchDir();

}  // namespace quillora::fuzz
