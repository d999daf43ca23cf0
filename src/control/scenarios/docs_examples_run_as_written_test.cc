// The examples of the README and of the manual page, run as written with
// the installed program from an empty home folder, on two cores: the
// overnight run, the morning after it (stop, export, a fight by hand, the
// chart), islands on one machine, a soup in a folder of its own and two
// runs compared. Between the lines the test only waits, as a user would,
// for what a line leaves to happen (the run's first rows, its end).
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "control/man_page.h"
#include "hall/progress_log.h"
#include "platform/deadline.h"
#include "platform/shell.h"
#include "platform/system_clock.h"
#include "platform/usable_cores.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// The ```sh blocks of the README's section under heading.
std::vector<std::string> readmeBlocks(const std::string& heading) {
  const std::string readme =
      slurp(std::string(QUILLORA_SOURCE_DIR) + "/README.md");
  std::vector<std::string> blocks;
  const std::size_t start = readme.find("\n## " + heading + "\n");
  if (start == std::string::npos) return blocks;
  const std::size_t end = readme.find("\n## ", start + 4);
  for (std::size_t at = readme.find("```sh\n", start);
       at != std::string::npos && at < end;
       at = readme.find("```sh\n", at + 1)) {
    const std::size_t close = readme.find("```", at + 6);
    blocks.push_back(readme.substr(at + 6, close - at - 6));
  }
  return blocks;
}

// The example blocks (.EX to .EE) of the manual page, as man shows them.
std::vector<std::string> manBlocks() {
  const std::string page = manPageText();
  std::vector<std::string> blocks;
  for (std::size_t at = page.find(".EX\n"); at != std::string::npos;
       at = page.find(".EX\n", at + 1)) {
    const std::size_t close = page.find(".EE\n", at);
    std::string block = page.substr(at + 4, close - at - 4);
    for (std::size_t dash = block.find("\\-"); dash != std::string::npos;
         dash = block.find("\\-", dash)) {
      block.erase(dash, 1);
    }
    blocks.push_back(block);
  }
  return blocks;
}

// The shell lines of a block, each with the comment after it left on.
std::vector<std::string> linesOf(const std::string& block) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < block.size()) {
    const std::size_t end = block.find('\n', at);
    lines.push_back(block.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// As root, mpirun wants to be told so; on the test's two cores it must also
// be let start more islands than cores.
std::string mpirunAsTheTestRunsIt(std::string line) {
  const std::size_t at = line.find("mpirun ");
  if (at == std::string::npos) return line;
  line.insert(at + 7,
              std::string(::geteuid() == 0 ? "--allow-run-as-root " : "") +
                  "--oversubscribe ");
  return line;
}

// A home folder with the installed program first on the PATH, and the two
// cores every example runs on.
class DocsExamples : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<int> cpus = affinityCpus(false);
    if (cpus.size() < 2) GTEST_SKIP() << "fewer than 2 cores";
    cpus_ = std::to_string(cpus[0]) + "," + std::to_string(cpus[1]);
    const std::string buildDir =
        fs::path(QUILLORA_BINARY).parent_path().string();
    const std::string install =
        "cmake --install " + quoteShellArgument(buildDir) + " --prefix " +
        quoteShellArgument(prefix_.path()) + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0);
  }
  void TearDown() override {
    // No run outlives the test.
    for (const char* stop : {"evolve/DeleteMe", "islands/DeleteMe"}) {
      fs::remove(home_.file(stop));
    }
  }

  // The shell that runs lines: in the home folder, on the two cores, with
  // errors ending it.
  std::string shell(const std::string& lines) const {
    return "ASAN_OPTIONS=detect_leaks=0 exec taskset -c " + cpus_ +
           " /bin/sh -ec " +
           quoteShellArgument(
               "export HOME=" + quoteShellArgument(home_.path()) +
               " PATH=" + quoteShellArgument(prefix_.file("bin")) +
               ":$PATH\ncd \"$HOME\"\n" + lines);
  }

  // Runs lines to their end. Returns their exit status; their output goes
  // to the file out in the home folder.
  int run(const std::string& lines) const {
    const std::string command =
        shell(lines) + " >> " + quoteShellArgument(home_.file("out")) + " 2>&1";
    return std::system(command.c_str());
  }

  // Starts lines and returns them running.
  std::unique_ptr<QuilloraProcess> start(const std::string& lines) const {
    return std::make_unique<QuilloraProcess>(
        home_.path(), home_.file("background"),
        QuilloraProcess::Command{{"/bin/sh", "-c", shell(lines)}});
  }

  // Polls until the hall in the home folder's dir has rows with a best
  // score; false after three minutes.
  bool waitForRows(const std::string& hall, std::size_t rows) const {
    SystemClock clock;
    const Deadline end(clock, seconds(180));
    while (!end.passed()) {
      std::size_t scored = 0;
      for (const ProgressRow& row : readProgress(home_.file(hall))) {
        scored += row.bestScore ? 1 : 0;
      }
      if (scored >= rows) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
  }

  // The overnight run started by block and left to run until its hall has
  // its first minute's row; then the morning's block, whose rm lets the
  // run end before the next line.
  void overnightAndMorning(const std::string& night,
                           const std::string& morning) {
    ASSERT_EQ(run(night + "\necho $! > \"$HOME/run.pid\""), 0)
        << slurp(home_.file("out"));
    ASSERT_TRUE(waitForRows("evolve/hall", 1))
        << slurp(home_.file("evolve/overnight.log"));
    std::string lines;
    for (const std::string& line : linesOf(morning)) {
      lines += line + "\n";
      if (line.find("rm DeleteMe") != std::string::npos) {
        lines +=
            "while kill -0 \"$(cat \"$HOME/run.pid\")\" 2> /dev/null; do "
            "sleep 0.1; done\n";
      }
    }
    ASSERT_EQ(run(lines), 0) << lines << slurp(home_.file("out"));
    const std::string log = slurp(home_.file("evolve/overnight.log"));
    EXPECT_NE(log.find("\nRun ended: "), std::string::npos) << log;
    EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
    EXPECT_EQ(log.find("Esc"), std::string::npos) << "no key reaches a nohup";
    EXPECT_NE(slurp(home_.file("evolve/best.red")).find(";assert CORESIZE=="),
              std::string::npos);
    EXPECT_EQ(slurp(home_.file("out")).find("arning"), std::string::npos)
        << slurp(home_.file("out"));
    EXPECT_EQ(slurp(home_.file("evolve/hall/progress.png")).substr(1, 3),
              "PNG");
  }

  // The islands of block, stopped by the working folder's stop file once
  // their hall has its first minute's row.
  void islands(const std::string& block) {
    std::string lines;
    for (const std::string& line : linesOf(block)) {
      lines += mpirunAsTheTestRunsIt(line) + "\n";
    }
    const std::unique_ptr<QuilloraProcess> job = start(lines);
    ASSERT_TRUE(waitForRows("islands/hall", 1)) << job->errorOutput();
    ASSERT_TRUE(fs::remove(home_.file("islands/DeleteMe")));
    EXPECT_EQ(job->wait(seconds(120)), 0) << job->errorOutput();
    EXPECT_TRUE(fs::exists(home_.file("islands/island-3/soup")));
  }

  TempDir prefix_;
  TempDir home_;
  std::string cpus_;
};

TEST_F(DocsExamples, TheReadmesExamplesRunAsWritten) {
  const std::vector<std::string> quickStart = readmeBlocks(
      "Quick start: an "
      "overnight run");
  ASSERT_EQ(quickStart.size(), 2u);
  const std::vector<std::string> folder =
      readmeBlocks("Evolving in a folder of your own");
  ASSERT_EQ(folder.size(), 1u);
  const std::vector<std::string> archipelago = readmeBlocks("Island soups");
  ASSERT_EQ(archipelago.size(), 1u);

  std::thread islandsRun([&] { islands(archipelago[0]); });
  overnightAndMorning(quickStart[0], quickStart[1]);
  islandsRun.join();
  ASSERT_EQ(run(folder[0]), 0) << slurp(home_.file("out"));
  EXPECT_TRUE(fs::exists(home_.file("soup2/quillora.ini")));
  EXPECT_FALSE(fs::exists(home_.file("quillora.ini")));
}

TEST_F(DocsExamples, TheManualsExamplesRunAsWritten) {
  const std::vector<std::string> blocks = manBlocks();
  ASSERT_EQ(blocks.size(), 4u);
  std::thread islandsRun([&] { islands(blocks[2]); });
  overnightAndMorning(blocks[0], blocks[1]);
  islandsRun.join();
  // Two rows in each hall by now (the first minute's and the end's): a
  // line each in the chart of both runs.
  ASSERT_TRUE(waitForRows("islands/hall", 2));
  ASSERT_EQ(run(blocks[3]), 0) << slurp(home_.file("out"));
  EXPECT_NE(slurp(home_.file("out")).find("Drew runs.png"), std::string::npos)
      << slurp(home_.file("out"));
  EXPECT_EQ(slurp(home_.file("out")).find("Left out"), std::string::npos)
      << slurp(home_.file("out"));
  EXPECT_EQ(slurp(home_.file("runs.png")).substr(1, 3), "PNG");
}

}  // namespace
}  // namespace quillora
