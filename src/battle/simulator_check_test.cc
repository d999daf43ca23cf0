/*
 * Tests the wording and order of the simulator check with a scripted probe, then the real probe
 * through the shell. The scripted probe gives one fixed answer to every command and keeps the
 * commands in the order asked, so a test can see both the message and which simulators were run.
 * The last test needs pmars and pmarsv on the PATH and takes over a second, as it waits to see
 * that nothing survives a time limit.
 */
#include "battle/simulator_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Answers every command with one scripted answer and records what it was
// asked.
class ScriptedProbe final : public SimulatorProbe {
 public:
  explicit ScriptedProbe(ProbeAnswer answer) : answer_(std::move(answer)) {}
  ProbeAnswer ask(const std::string& command, double seconds) override {
    asked.push_back(command);
    // Checked at each question, so the check can't pass another limit than the one its message
    // names.
    EXPECT_EQ(seconds, kSimulatorProbeSeconds);
    return answer_;
  }
  std::vector<std::string> asked;

 private:
  ProbeAnswer answer_;
};

// The check looks for "pMARS" with this spelling; the lower-case name in the usage line would not
// be enough.
const char kPmarsUsage[] =
    "pMARS v0.9.2, 25/12/00, corewar simulator with ICWS'94 extensions\n"
    "Usage:\n   pmars [options] file1 [files ..]\n";

TEST(SimulatorCheckTest, NamesTheCommandAndTheReason) {
  struct Case {
    ProbeAnswer answer;
    const char* problem;
  };
  // Each answer gives whether the command ended, its exit status and its output. The cases follow
  // the order in which the check tests them, and the last shows the blank start skipped, the tab
  // turned into '?' and the second line dropped.
  const Case cases[] = {
      {{true, 2, kPmarsUsage}, ""},
      {{true, 127, "sh: 1: nopmars: not found\n"},
       "Cannot use the pmars command 'nopmars': the shell cannot find it."},
      {{true, 126, "sh: 1: nopmars: Permission denied\n"},
       "Cannot use the pmars command 'nopmars': the shell cannot execute it."},
      {{false, 0, ""},
       "Cannot use the pmars command 'nopmars': run without arguments, it did "
       "not end within 5 seconds."},
      {{true, 0, ""},
       "Cannot use the pmars command 'nopmars': it does not answer like pmars: "
       "run without arguments, it printed nothing."},
      {{true, 1, "\n  usage: frob\tFILE\nmore\n"},
       "Cannot use the pmars command 'nopmars': it does not answer like pmars: "
       "run without arguments, it printed \"usage: frob?FILE\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    ScriptedProbe probe(c.answer);
    EXPECT_EQ(simulatorProblem(probe, "pmars", "nopmars"), c.problem);
  }
}

TEST(SimulatorCheckTest, PmarsvIsAskedOnlyWithTheMap) {
  // displaysoup is left at its default, which must be other than 0 for both simulators to be asked
  // below.
  Settings settings;
  settings.pmars = "my-pmars";
  settings.pmarsv = "my-pmarsv";
  ScriptedProbe answering({true, 2, kPmarsUsage});
  EXPECT_EQ(simulatorsProblem(answering, settings), "");
  EXPECT_EQ(answering.asked,
            (std::vector<std::string>{"my-pmars", "my-pmarsv"}));

  settings.displaysoup = 0;
  ScriptedProbe headless({true, 2, kPmarsUsage});
  EXPECT_EQ(simulatorsProblem(headless, settings), "");
  EXPECT_EQ(headless.asked, std::vector<std::string>{"my-pmars"});

  // With the map on again, pmarsv would be asked if pmars passed; the single entry in asked shows
  // that the first problem ends the check.
  settings.displaysoup = 1;
  ScriptedProbe missing({true, 127, ""});
  EXPECT_EQ(simulatorsProblem(missing, settings),
            "Cannot use the pmars command 'my-pmars': the shell cannot find "
            "it.");
  EXPECT_EQ(missing.asked, std::vector<std::string>{"my-pmars"});
}

// The real shell: the set-up's simulators answer, a missing one and a
// program that is no simulator do not, and one that hangs is ended at the
// time limit with everything it started.
TEST(SimulatorCheckTest, TheRealProbeAsksThroughTheShell) {
  TempDir dir;
  ShellSimulatorProbe probe;
  for (const char* simulator : {"pmars", "pmarsv"}) {
    SCOPED_TRACE(simulator);
    EXPECT_EQ(simulatorProblem(probe, simulator, simulator), "");
  }
  // The shell itself starts and ends normally here, so a missing program shows up as status 127
  // and a message, not as a run that did not end.
  const ProbeAnswer missing = probe.ask(dir.file("nopmars"), 5);
  EXPECT_TRUE(missing.ended);
  EXPECT_EQ(missing.exitStatus, 127);
  EXPECT_NE(missing.output.find("not found"), std::string::npos)
      << missing.output;

  // One line goes to each stream, so this shows that standard error is collected together with
  // standard output.
  const ProbeAnswer echo = probe.ask("echo hello; echo there >&2", 5);
  EXPECT_TRUE(echo.ended);
  EXPECT_EQ(echo.exitStatus, 0);
  EXPECT_EQ(echo.output, "hello\nthere\n");

  // The background child would create this file after 1 second. The limit ends the command at 0.3
  // seconds, and the 1.5 seconds waited afterwards reach well past the moment a surviving child
  // would wake.
  const std::string mark = dir.file("still-running");
  const ProbeAnswer hung =
      probe.ask("(sleep 1; touch '" + mark + "') & sleep 30", 0.3);
  EXPECT_FALSE(hung.ended);
  // The whole group went: the background child never wakes to leave its
  // mark.
  ::usleep(1500000);
  EXPECT_FALSE(std::filesystem::exists(mark));
}

}  // namespace
}  // namespace quillora
