// Islands with settings of their own, under a real mpirun: each island
// says what it breeds with.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

TEST(IslandSettingsMpiTest, EachIslandBreedsWithItsOwnSettings) {
  if (!QUILLORA_HAS_MPI) GTEST_SKIP() << "this build has no MPI";
  if (std::system("command -v mpirun > /dev/null") != 0) {
    GTEST_SKIP() << "mpirun is not installed";
  }
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  TempDir dir;
  writeSettings(dir.path(), {"xsize 6", "ysize 4"});
  std::string line = "exec mpirun";
  if (::geteuid() == 0) line += " --allow-run-as-root";
  line += std::string(" --oversubscribe -np 2 ") + QUILLORA_BINARY +
          " --islands --island-logs --no-hall --fights 40 "
          "--variant island-settings";
  QuilloraProcess job(dir.path(), dir.file("output.txt"),
                      QuilloraProcess::Command{{"/bin/sh", "-c", line}});
  ASSERT_EQ(job.wait(std::chrono::seconds(120)), 0) << job.output();
  const std::string log = slurp(dir.file("island-1/evolve.log"));
  EXPECT_NE(log.find("Island 1 breeds with crossmode 4 (a mate among any "
                     "neighbours)\n"),
            std::string::npos)
      << log;
  // Rank 0 breeds with the settings as they are, and says nothing of it.
  EXPECT_EQ(job.output().find("breeds with"), std::string::npos)
      << job.output();
}

}  // namespace
}  // namespace quillora
