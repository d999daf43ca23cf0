// quillora --fight against pmars -b, byte for byte, with the real program:
// warriors in the program's cell format and in others (labels, EQU, ORG),
// on several option sets; a warrior the built-in leaves to pmars (a PIN)
// and a command it does not take print what pmars prints too.
#include "control/fight_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/pmars_oracle.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// What quillora --fight printed on standard output.
std::string fightOutput(const std::vector<std::string>& arguments) {
  TempDir dir;
  TempDir logs;
  std::vector<std::string> options = {"--fight"};
  options.insert(options.end(), arguments.begin(), arguments.end());
  QuilloraProcess program(dir.path(), logs.file("out"), options);
  EXPECT_EQ(program.wait(std::chrono::seconds(30)), 0);
  return program.output();
}

TEST(FightCommandTest, PrintsWhatPmarsPrintsForTheSameBattle) {
  TempDir dir;
  const std::string cell = dir.file("01_02.red");
  spit(cell,
       ";redcode-94\r\n;name 01_02.red\r\n;author Quillora\r\n"
       ";strategy Evolved by Quillora 1.1a\r\n;origin 01_02.red\r\n"
       ";parent 01_02.red\r\n;generation 4\r\n;assert 1\r\n"
       "spl.b  $    2 , $    0\r\nmov.i  $   -1 , > -12\r\n"
       "djn.f  $   -1 , <   3\r\nend 1\r\n;species 01_02.red\r\n");
  const std::string pin = dir.file("pin.red");
  spit(pin, ";redcode\n;name Pinned\npin 5\nmov.i $0, $1\nend\n");
  const std::string nanotest = std::string(QUILLORA_SOURCE_DIR) + "/nanotest/";
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {cell, nanotest + "backstep.red"},
      {nanotest + "broom.red", cell},
      {nanotest + "fang.red", nanotest + "backstep.red"},
      {pin, cell},
  };
  const std::vector<std::vector<std::string>> optionSets = {
      {"-b", "-f"},
      {"-b", "-r", "100", "-s", "80", "-c", "800", "-p", "80", "-l", "5", "-d",
       "5", "-f"},
      {"-b", "-r", "30", "-s", "800", "-l", "20", "-d", "20", "-f"},
      {"-b", "-r", "1", "-s", "80", "-l", "5", "-d", "5", "-F", "40"},
      // pmars draws -P's order from the clock without -f.
      {"-b", "-r", "12", "-s", "80", "-l", "5", "-d", "5", "-P", "-f"},
      {"-b", "-r", "50", "-s", "80", "-c", "300", "-p", "4", "-l", "5", "-d",
       "5", "-S", "7", "-f"},
  };
  for (const auto& [first, second] : pairs) {
    for (const std::vector<std::string>& options : optionSets) {
      std::vector<std::string> arguments = options;
      arguments.push_back(first);
      arguments.push_back(second);
      std::string line;
      for (const std::string& argument : arguments) line += " " + argument;
      SCOPED_TRACE(line);
      const PmarsRun pmars = runPmars(arguments);
      ASSERT_EQ(pmars.exitStatus, 0);
      EXPECT_EQ(fightOutput(arguments), pmars.output);
    }
  }
}

// In-process: the built-in fights the cell pair itself, and leaves what it
// cannot fight as pmars would to pmars.
TEST(FightCommandTest, LeavesToPmarsWhatItCannotFightAsPmarsWould) {
  TempDir dir;
  const std::string nanotest = std::string(QUILLORA_SOURCE_DIR) + "/nanotest/";
  const std::string a = nanotest + "backstep.red";
  const std::string b = nanotest + "broom.red";
  spit(dir.file("pin.red"), ";redcode\n;name P\npin 5\nmov.i $0, $1\nend\n");
  const struct {
    std::vector<std::string> arguments;
    bool byPmars;
  } cases[] = {
      {{"-b", "-f", a, b}, false},
      {{"-f", a, b}, true},        // the listing and more, not -b's
      {{"-b", "-k", a, b}, true},  // an option the built-in does not take
      {{"-b", a}, true},           // one warrior
      {{"-b", "-f", a, dir.file("pin.red")}, true},
      {{"-b", "-f", a, dir.file("none.red")}, true},
      {{"-b", "-l", "2", "-d", "2", a, b}, true},  // longer than -l
  };
  for (const auto& c : cases) {
    const FightOutcome outcome =
        fightCommand(c.arguments, std::make_unique<ExecProgramListing>());
    EXPECT_EQ(outcome.byPmars, c.byPmars) << c.arguments[1];
    if (!c.byPmars) {
      std::vector<std::string> pmars = c.arguments;
      EXPECT_EQ(outcome.output, runPmars(pmars).output);
    }
  }
}

}  // namespace
}  // namespace quillora
