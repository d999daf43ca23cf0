// The program installed with `cmake --install` into a prefix of its own:
// quillora lands in bin/, the benchmark sets in share/quillora/nanotest and
// share/quillora/nanozoo and the manual in share/man/man1; B with the
// default settings finds nanotest, and the hall of fame nanozoo, from a
// folder far from the repository, and so do islands under mpirun.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "platform/deadline.h"
#include "platform/shell.h"
#include "platform/system_clock.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"
#include "testing/tmux_session.h"

namespace quillora {
namespace {

std::string imp() {
  return ";redcode\r\n;name Test Imp\r\n;author anonymous\r\n;strategy "
         "Evolved by Quillora 1.1a\r\n;origin 01_01.red\r\n;parent random\r\n"
         ";generation 0\r\n;assert 1\r\nmov.i  $    0 , $    1\r\nend 0\r\n"
         ";species 01_01.red\r\n";
}

// Installs the build into prefix; returns "" or what went wrong.
std::string installInto(const TempDir& prefix) {
  const std::string buildDir =
      std::filesystem::path(QUILLORA_BINARY).parent_path().string();
  const std::string install = "cmake --install " +
                              quoteShellArgument(buildDir) + " --prefix " +
                              quoteShellArgument(prefix.path()) + " > " +
                              quoteShellArgument(prefix.file("log")) + " 2>&1";
  if (std::system(install.c_str()) != 0) return slurp(prefix.file("log"));
  if (!std::filesystem::is_regular_file(prefix.file("bin/quillora"))) {
    return "no bin/quillora";
  }
  return "";
}

TEST(InstallTest, BenchmarkFromAnyFolderFindsTheInstalledSet) {
  TempDir prefix;
  ASSERT_EQ(installInto(prefix), "");
  int shipped = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::string(QUILLORA_SOURCE_DIR) + "/nanotest")) {
    ++shipped;
    EXPECT_EQ(slurp(prefix.path() + "/share/quillora/nanotest/" +
                    entry.path().filename().string()),
              slurp(entry.path().string()))
        << entry.path();
  }
  EXPECT_GE(shipped, 12);

  // The default settings, written at the first start: benchdir nanotest.
  TempDir work;
  std::filesystem::create_directory(work.file("soup"));
  spit(work.file("soup/01_01.red"), imp());
  TmuxSession session("cd " + quoteShellArgument(work.path()) +
                      " && PATH=" + quoteShellArgument(prefix.path() + "/bin") +
                      ":$PATH quillora; exec sleep 600");
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("(B) bench")) << session.lastScreen();
  session.sendKey("b");
  ASSERT_TRUE(session.waitForText("Adjusted Score:")) << session.lastScreen();
  const std::string report = session.lastScreen();
  EXPECT_NE(report.find("Performance of Test Imp"), std::string::npos)
      << report;
  for (const char* row : {"\nPebble ", "\nFang ", "\nPapyrus "}) {
    EXPECT_NE(report.find(row), std::string::npos) << row << report;
  }
  session.sendKey("Space");
  EXPECT_TRUE(session.waitForText("(B) bench")) << session.lastScreen();
  session.sendKey("q");
}

TEST(InstallTest, TheHallFromAnyFolderMeasuresAgainstTheInstalledBroadSet) {
  TempDir prefix;
  ASSERT_EQ(installInto(prefix), "");
  int shipped = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::string(QUILLORA_SOURCE_DIR) + "/nanozoo")) {
    ++shipped;
    EXPECT_EQ(slurp(prefix.path() + "/share/quillora/nanozoo/" +
                    entry.path().filename().string()),
              slurp(entry.path().string()))
        << entry.path();
  }
  const int members = shipped - 3;  // README.md, bred-for.txt, scores.txt

  TempDir work;
  spit(work.file("quillora.ini"), "displaysoup no\r\n");
  const std::string run = "cd " + quoteShellArgument(work.path()) + " && " +
                          quoteShellArgument(prefix.path() + "/bin/quillora") +
                          " --seed 3 --fights 3000 > out 2> err";
  ASSERT_EQ(std::system(run.c_str()), 0) << slurp(work.file("err"));
  const std::string err = slurp(work.file("err"));
  EXPECT_EQ(err.find("Hall of fame measures against"), std::string::npos)
      << err;
  // The row at the end names the best and where it stands.
  EXPECT_TRUE(std::regex_search(
      err,
      std::regex("best [\\d.]+ against nanozoo \\(" + std::to_string(members) +
                 " warriors\\), 250 rounds  hall/\\S+  better than \\d+ "
                 "of " +
                 std::to_string(members) + " set members\n")))
      << err;
  int measured = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(work.file("hall"))) {
    const std::string text = slurp(entry.path().string());
    if (text.find(";hall score") == std::string::npos) continue;
    ++measured;
    EXPECT_NE(text.find(" against nanozoo (" + std::to_string(members) +
                        " warriors), 250 rounds"),
              std::string::npos)
        << text;
  }
  EXPECT_GT(measured, 0);
}

TEST(InstallTest, TheManualIsThereForMan) {
  TempDir prefix;
  ASSERT_EQ(installInto(prefix), "");
  EXPECT_EQ(slurp(prefix.file("share/man/man1/quillora.1")),
            slurp(QUILLORA_MAN_PAGE));
  const std::string shown = prefix.file("shown");
  const std::string command =
      "MANPATH=" + quoteShellArgument(prefix.file("share/man")) +
      " MANWIDTH=80 man quillora 2>&1 | col -b > " + quoteShellArgument(shown);
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(slurp(shown).find("quillora - evolve Core War warriors"),
            std::string::npos)
      << slurp(shown);
}

// Islands in a folder without nanotest/ take the installed set as a single
// run does, and keep a hall; quiet, the islands write no fight anywhere.
TEST(InstallTest, IslandsUnderMpirunKeepAHallWithTheInstalledSet) {
  if (std::system("command -v mpirun > /dev/null") != 0) {
    GTEST_SKIP() << "mpirun is not installed";
  }
  if (!QUILLORA_HAS_MPI) GTEST_SKIP() << "a build without MPI";
  TempDir prefix;
  ASSERT_EQ(installInto(prefix), "");
  TempDir work;
  TempDir logs;
  writeSettings(work.path(), {"xsize 4", "ysize 3", "benchrounds 20"});
  // Open MPI keeps memory to the end on purpose, which the leak checker of
  // the sanitizer build would call a failure of every island.
  std::string line = "ASAN_OPTIONS=detect_leaks=0 exec mpirun";
  if (::geteuid() == 0) line += " --allow-run-as-root";
  line += " --oversubscribe -np 2 " +
          quoteShellArgument(prefix.file("bin/quillora")) +
          " --islands -q --fights 3000";
  QuilloraProcess job(work.path(), logs.file("out"),
                      QuilloraProcess::Command{{"/bin/sh", "-c", line}});
  ASSERT_EQ(job.wait(std::chrono::seconds(180)), 0) << job.errorOutput();
  EXPECT_EQ(job.errorOutput().find("Hall of fame off"), std::string::npos)
      << job.errorOutput();
  int kept = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(work.file("hall"))) {
    if (entry.path().extension() == ".red") ++kept;
  }
  EXPECT_GT(kept, 0);
  EXPECT_FALSE(std::filesystem::exists(work.file("nanotest")));
  EXPECT_EQ(reportText(job.output(), true).size(), 1u) << job.output();
  EXPECT_EQ(slurp(work.file("island-1/evolve.log")).find(" vs "),
            std::string::npos);
}

// The block of shell lines under the README's "## Quick start" heading.
std::string quickStart() {
  const std::string readme =
      slurp(std::string(QUILLORA_SOURCE_DIR) + "/README.md");
  const std::size_t heading = readme.find("\n## Quick start");
  if (heading == std::string::npos) return "";
  const std::size_t start = readme.find("```sh\n", heading);
  if (start == std::string::npos) return "";
  const std::size_t end = readme.find("```", start + 6);
  return readme.substr(start + 6, end - start - 6);
}

bool waitFor(const std::function<bool()>& done) {
  SystemClock clock;
  const Deadline end(clock, std::chrono::seconds(90));
  while (!done()) {
    if (end.passed()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The README's quick start, as written, in a new home folder: one command
// starts an overnight run, quiet, on every core, with the hall kept against
// the installed set; deleting the stop file ends it.
TEST(InstallTest, TheQuickStartRunsOvernightReady) {
  const std::string lines = quickStart();
  ASSERT_NE(lines, "") << "README.md has no quick start";
  TempDir prefix;
  ASSERT_EQ(installInto(prefix), "");
  TempDir home;
  const std::string evolve = home.file("evolve");
  // The run stops whatever happens to the test.
  struct StopAtTheEnd {
    std::string stopFile;
    ~StopAtTheEnd() { std::filesystem::remove(stopFile); }
  } stop{evolve + "/DeleteMe"};
  const std::string command =
      "export HOME=" + quoteShellArgument(home.path()) +
      " PATH=" + quoteShellArgument(prefix.file("bin")) + ":$PATH\n" + lines;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string log = evolve + "/overnight.log";
  const auto hallKept = [&] {
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(evolve + "/hall", ec)) {
      if (entry.path().extension() == ".red") return true;
    }
    return false;
  };
  ASSERT_TRUE(waitFor(hallKept)) << slurp(log);
  ASSERT_TRUE(std::filesystem::remove(stop.stopFile)) << slurp(log);
  ASSERT_TRUE(waitFor([&] {
    return slurp(log).find("\nRun ended: ") != std::string::npos;
  })) << slurp(log);
  const std::string said = slurp(log);
  EXPECT_NE(said.find("\n-j auto: "), std::string::npos) << said;
  EXPECT_EQ(said.find("Hall of fame off"), std::string::npos) << said;
  EXPECT_EQ(said.find(" vs "), std::string::npos) << "no fight is told";
}

}  // namespace
}  // namespace quillora
