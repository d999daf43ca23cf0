// The manual page as the build makes and installs it: groff reads it without
// a warning, man shows it, and it lists every option that --help lists.
#include "control/man_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>

#include "control/command_line.h"
#include "platform/shell.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Runs the command in a shell and returns its standard output; a status other than 0 fails the
// test but the text still comes back. For a pipeline the status is that of its last command, so a
// failure of man in front of col shows only in what it printed.
std::string outputOf(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t got = 0;
  // Read to the end before pclose, or a child with more to write could be cut off by a closed
  // pipe.
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    out.append(buffer, got);
  }
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

TEST(ManPageTest, RendersAndListsEveryOptionOfTheHelp) {
  const std::string page = QUILLORA_MAN_PAGE;
  // Ties the installed file to the function, so that the checks below on the file hold for
  // manPageText() as well.
  EXPECT_EQ(slurp(page), manPageText()) << "the build wrote the page";

  TempDir dir;
  const std::string warnings = dir.file("warnings");
  // -z drops the rendered page and -ww turns on all warnings, which leaves the warnings file as
  // the only result.
  outputOf("groff -man -Tutf8 -ww -z " + quoteShellArgument(page) + " 2> " +
           quoteShellArgument(warnings));
  EXPECT_EQ(slurp(warnings), "");
  // A fixed width makes the line breaks the same everywhere, and col -b removes the overstrikes
  // that bold text may bring, so plain searches work.
  const std::string shown =
      outputOf("MANWIDTH=80 man -l " + quoteShellArgument(page) + " 2> " +
               quoteShellArgument(warnings) + " | col -b");
  EXPECT_EQ(slurp(warnings), "");
  EXPECT_NE(shown.find("quillora - evolve Core War warriors"),
            std::string::npos)
      << shown;

  const std::string help = outputOf(std::string(QUILLORA_BINARY) + " --help");
  // Matches entries such as "  -j N, --jobs=N"; four blanks stand in for "-j, " when there is no
  // short name.
  static const std::regex kOption(
      R"(\n  (-\w( \w+)?, |    )--([a-z-]+)(=\w+)?)");
  std::set<std::string> listed;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), kOption);
       it != std::sregex_iterator(); ++it) {
    listed.insert((*it)[0].str().substr(1));
    std::string names = (*it)[0].str();
    names.erase(0, names.find_first_not_of(" \n"));
    // Each option stands at the start of its entry, as in --help.
    EXPECT_NE(shown.find("\n       " + names), std::string::npos)
        << names << "\n"
        << shown;
  }
  // Catches an option whose help line the pattern missed, which the loop would pass over in
  // silence.
  EXPECT_EQ(listed.size(), optionHelp().size()) << help;
  for (const char* example : {"nohup quillora --no-map -q -j auto",
                              "quillora --export 1 best.red", "EXIT STATUS"}) {
    EXPECT_NE(shown.find(example), std::string::npos) << example;
  }
}

}  // namespace
}  // namespace quillora
