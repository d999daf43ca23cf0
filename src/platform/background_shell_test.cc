#include "platform/background_shell.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testing/process_liveness.h"
#include "testing/temp_dir.h"
#include "testing/tmux_session.h"

namespace quillora {
namespace {

TEST(BackgroundShellTest, RunsALineWithItsRedirectionAndDropsStandardError) {
  TempDir dir;
  BackgroundShell shell;
  const std::string out = dir.file("out");
  EXPECT_TRUE(shell.run("echo one > " + quoteShellArgument(out) +
                        "; echo two >&2; echo three >> " +
                        quoteShellArgument(out)));
  EXPECT_EQ(slurp(out), "one\nthree\n");
  EXPECT_FALSE(BackgroundShell(dir.file("no-shell")).run("true"));
}

// cancel from another thread ends a line that would run for minutes, with
// the programs it started, and refuses every later line.
TEST(BackgroundShellTest, CancelKillsWhatRunsAndRefusesMore) {
  TempDir dir;
  BackgroundShell shell;
  const std::string started = dir.file("started");
  const std::string after = dir.file("after");
  std::thread canceller([&] {
    while (!waitForFile(started)) {
    }
    shell.cancel();
  });
  // The pid goes in whole: the file appears only once it holds it.
  EXPECT_FALSE(shell.run("sleep 300 & echo $! > " +
                         quoteShellArgument(started + ".new") + "; mv " +
                         quoteShellArgument(started + ".new") + " " +
                         quoteShellArgument(started) + "; wait; touch " +
                         quoteShellArgument(after)));
  canceller.join();
  EXPECT_FALSE(shell.run("touch " + quoteShellArgument(after)));
  EXPECT_FALSE(std::filesystem::exists(after));

  // The sleep that the line started is gone too.
  const pid_t sleeper = static_cast<pid_t>(std::stol(slurp(started)));
  ASSERT_GT(sleeper, 0);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (::kill(sleeper, 0) == 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(::kill(sleeper, 0), 0);
}

// A started line runs while its owner does other work, and its kill ends it
// with what it started; once the shell is cancelled, nothing more starts.
TEST(BackgroundShellTest, StartReturnsWhileTheLineRunsAndKillEndsIt) {
  TempDir dir;
  BackgroundShell shell;
  const std::string started = dir.file("started");
  const std::unique_ptr<ShellJob> job = shell.start(
      "sleep 300 & echo $! > " + quoteShellArgument(started + ".new") +
      "; mv " + quoteShellArgument(started + ".new") + " " +
      quoteShellArgument(started) + "; wait");
  ASSERT_TRUE(waitForFile(started));
  EXPECT_FALSE(job->descriptors().empty());
  EXPECT_FALSE(job->advance());
  const std::vector<pid_t> sleeper = pidsInFile(started);
  ASSERT_EQ(sleeper.size(), 1u);
  job->kill();
  EXPECT_TRUE(job->finish().started);
  EXPECT_EQ(waitUntilGone(sleeper, std::chrono::seconds(10)),
            std::vector<pid_t>());

  shell.cancel();
  const std::string after = dir.file("after");
  EXPECT_FALSE(
      shell.start("touch " + quoteShellArgument(after))->finish().started);
  EXPECT_FALSE(std::filesystem::exists(after));
}

}  // namespace
}  // namespace quillora
