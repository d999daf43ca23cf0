// The real program with a pmars of the user's own whose benchmark battles
// hang: --battle-timeout ends the hall's battles as it ends the run's, so
// the hall goes on measuring, the run ends cleanly at --fights N, and no
// simulator is left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/pmars_oracle.h"
#include "testing/process_liveness.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// The most battles the hall keeps in flight at once.
constexpr std::size_t kMostHallBattles = 6;

// Answers as pmars (by running it) for the run's battles, a little slower,
// so that the run lasts some seconds. A benchmark's battle (its 250 rounds,
// where the run's have 100) writes its id into "hung" and sleeps for ten
// minutes.
std::string pmarsThatHangsOnBenchmarks(const std::string& dir) {
  return "#!/bin/sh\n"
         "last=\n"
         "for a in \"$@\"; do\n"
         "  if [ \"$last $a\" = '-r 250' ]; then\n"
         "    echo $$ >> '" +
         dir +
         "/hung'\n"
         "    exec sleep 600\n"
         "  fi\n"
         "  last=$a\n"
         "done\n"
         "[ $# -gt 0 ] && sleep 0.02\n"
         "exec " +
         std::string(kInstalledPmars) + " \"$@\"\n";
}

TEST(BattleTimeoutReachesTheHallTest,
     HungBenchmarkBattlesAreEndedAndTheRunGoesOn) {
  TempDir work;
  TempDir logs;
  const std::string simulator = work.file("mypmars");
  spit(simulator, pmarsThatHangsOnBenchmarks(work.path()));
  fs::permissions(simulator, fs::perms::owner_all);
  writeSettings(work.path(),
                {"xsize 5", "ysize 5", "displaysoup no", "pmars " + simulator,
                 "benchdir " + std::string(QUILLORA_SOURCE_DIR) + "/nanotest"});
  QuilloraProcess program(work.path(), logs.file("out"),
                          {"--battle-timeout", "1", "--fights", "300"});
  ASSERT_TRUE(program.started());
  EXPECT_EQ(program.wait(seconds(120)), 0) << program.output().substr(0, 2000);
  std::size_t fights = 0;
  for (const std::string& line : reportText(program.output(), false)) {
    if (line.find(" vs ") != std::string::npos) ++fights;
  }
  EXPECT_EQ(fights, 300u);
  // Three hundred fights take six seconds at least: far more hall battles
  // than it holds at once were started, so hung ones were ended on the way.
  const std::vector<pid_t> hung = pidsInFile(work.file("hung"));
  EXPECT_GT(hung.size(), kMostHallBattles) << program.errorOutput();
  EXPECT_EQ(waitUntilGone(hung, seconds(10)), std::vector<pid_t>());
}

}  // namespace
}  // namespace quillora
