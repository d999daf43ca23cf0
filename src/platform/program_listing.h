// A program's standard output, asked for once and waited for: how the
// built-in simulator has pmars list a warrior file it cannot read itself
// (pmars without -b prints the loaded program before its battle). The
// program is run by direct exec, its input from /dev/null and its error
// output dropped.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillora {

class ProgramListing {
 public:
  ProgramListing() = default;
  ProgramListing(const ProgramListing&) = delete;
  ProgramListing& operator=(const ProgramListing&) = delete;
  virtual ~ProgramListing() = default;

  // Runs program with args (after its name) to its end. Returns the first
  // kListingLimit bytes of its standard output iff it exited with status
  // 0.
  virtual std::optional<std::string> output(
      const std::string& program, const std::vector<std::string>& args) = 0;
};

inline constexpr std::size_t kListingLimit = 1 << 20;

class ExecProgramListing final : public ProgramListing {
 public:
  std::optional<std::string> output(
      const std::string& program,
      const std::vector<std::string>& args) override;
};

// Replaces this process with program run with args (after its name), as
// an exec does; returns only when it cannot.
void replaceProcessWith(const std::string& program,
                        const std::vector<std::string>& args);

}  // namespace quillora
