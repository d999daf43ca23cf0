/*
 * Checks that an island's paths move into its own folder and that a build without MPI refuses
 * --islands with its message and exit status. The refusal is driven through the whole program on a
 * fake console, shell, clock and random source.
 */
#include "control/islands.h"

#include <string>

#include "control/program.h"
#include "gtest/gtest.h"
#include "testing/fake_clock.h"
#include "testing/fake_console.h"
#include "testing/recording_shell.h"
#include "testing/scripted_random.h"

namespace quillora {
namespace {

TEST(IslandFolderTest, EachIslandKeepsItsSoupStopFileAndWorkingFilesApart) {
  struct Case {
    const char* soupdir;
    const char* deletefile;
    const char* tempbase;
    bool placed;
  };
  const Case cases[] = {
      {"soup", "DeleteMe", "qltemp", true},
      {"runs/soup", "stop/DeleteMe", "tmp/ql", true},
      {"/srv/soup", "DeleteMe", "qltemp", false},
      {"soup", "/tmp/DeleteMe", "qltemp", false},
      {"soup", "DeleteMe", "/tmp/qltemp", false},
  };
  for (const Case& c : cases) {
    Settings s;
    s.soupdir = c.soupdir;
    s.deletefile = c.deletefile;
    s.tempbase = c.tempbase;
    s.testwarrior = "test.red";
    ASSERT_EQ(placeInIslandFolder(s, islandFolder(3)), c.placed) << c.soupdir;
    // A refused case ends here, so nothing is asserted about what its settings hold afterwards.
    if (!c.placed) continue;
    EXPECT_EQ(s.soupdir, std::string("island-3/") + c.soupdir);
    EXPECT_EQ(s.deletefile, std::string("island-3/") + c.deletefile);
    EXPECT_EQ(s.tempbase, std::string("island-3/") + c.tempbase);
    EXPECT_EQ(s.testwarrior, "test.red");  // one for all, read only
  }
}

TEST(IslandsWithoutMpiTest, SaysThatThisBuildCannotRunThem) {
  // The refusal belongs to a build without MPI, so there is nothing to check in the other kind.
  if (QUILLORA_HAS_MPI) GTEST_SKIP() << "this build has MPI";
  FakeConsole console;
  RecordingShell shell;
  FakeClock clock;
  ScriptedRandom random;
  Platform platform{console, shell, clock, random};
  CommandLineOptions options;
  options.islands = true;
  // Entering through runQuillora also covers the way from the parsed option to the refusal.
  EXPECT_EQ(runQuillora(platform, options), kExitNoMpi);
  EXPECT_EQ(console.transcript(), std::string(kNoMpiMessage) + "\n");
  EXPECT_TRUE(shell.commands().empty());
}

}  // namespace
}  // namespace quillora
