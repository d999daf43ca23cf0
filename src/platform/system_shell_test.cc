/*
 * Runs real shells through SystemShell and judges them mostly by the files their commands write
 * into a temporary directory. Most commands are built with quoteShellArgument, so a failure in the
 * quoting round trip can show up in the other tests too. Where a test changes its own descriptors
 * or signal state, it puts them back before checking the results. Started jobs are either driven
 * to their end by finishJob or dropped unfinished, which leaves the killing to their destructor.
 */
#include "platform/system_shell.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/descriptor_wait.h"
#include "platform/interrupts.h"
#include "platform/shell.h"
#include "testing/process_liveness.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Points fd at file for the life of the guard.
class Redirect {
 public:
  Redirect(int fd, const std::string& file) : fd_(fd), saved_(::dup(fd)) {
    // Text still buffered belongs to the old target, so it must leave before the descriptor
    // changes.
    std::fflush(nullptr);
    // Mode "w" empties the file, so a second guard on the same name starts afresh.
    FILE* const out = std::fopen(file.c_str(), "w");
    ::dup2(fileno(out), fd_);
    // Closes only the descriptor fopen made; fd_ is a copy and stays open on the file.
    std::fclose(out);
  }
  // A copy would restore and close saved_ a second time.
  Redirect(const Redirect&) = delete;
  Redirect& operator=(const Redirect&) = delete;
  ~Redirect() {
    // Flushed while fd_ still points at the file, or the guarded output would end up in the
    // restored target.
    std::fflush(nullptr);
    ::dup2(saved_, fd_);
    ::close(saved_);
  }

 private:
  int fd_;
  int saved_;
};

TEST(QuoteShellArgument, EveryPathReachesTheCommandUnchanged) {
  const std::string cases[] = {
      "plain",
      "with blanks  and\ttab",
      "it's",
      "'",
      "''",
      "say \"hi\"",
      "$HOME and ${HOME} and $(echo no) and $1",
      "`echo no`",
      "back\\slash\\",
      "new\nline\n",
      "-n",
      "-e leading dash",
      "",
      "semi; rm -rf x & | > < * ? [a] ~ #",
      "caf\xc3\xa9 \xff\xfe\x80 bytes",
      "!event !! ^x",
  };
  TempDir dir;
  SystemShell shell;
  for (const std::string& path : cases) {
    SCOPED_TRACE("path «" + path + "»");
    const std::string out = dir.file("out");
    ASSERT_TRUE(shell.run("printf %s " + quoteShellArgument(path) + " > " +
                          quoteShellArgument(out)));
    // printf %s adds no newline, so the file must match byte for byte, and be empty for the empty
    // path.
    EXPECT_EQ(slurp(out), path);
    // The quoted path is also one whole argument where a command takes a
    // file name.
    ASSERT_TRUE(shell.run("set -- " + quoteShellArgument(path) +
                          "; echo $# > " + quoteShellArgument(out)));
    // Without its quotes the empty path would vanish and the count would be 0.
    EXPECT_EQ(slurp(out), "1\n");
  }
}

// The file is written only after 0.2 s, so it would be missing if run returned early. Exit status
// 3 still gives true, because run reports only whether the shell was started.
TEST(SystemShell, WaitsForTheCommandAndIgnoresItsStatus) {
  TempDir dir;
  SystemShell shell;
  const std::string file = dir.file("late");
  EXPECT_TRUE(shell.run("sleep 0.2; echo done > " + quoteShellArgument(file) +
                        "; exit 3"));
  EXPECT_EQ(slurp(file), "done\n");
  // Here the shell itself starts and then fails to find the command, which is still true.
  EXPECT_TRUE(shell.run("no-such-command-anywhere 2>/dev/null"));
}

// A missing shell file makes posix_spawn fail without a shortage of resources, so the answer is
// false and not an exception.
TEST(SystemShell, ReturnsFalseWhenTheShellCannotStart) {
  TempDir dir;
  SystemShell shell(dir.file("no-shell-here"));
  EXPECT_FALSE(shell.run("true"));
  EXPECT_FALSE(shell.runQuietly("true"));
}

TEST(SystemShell, RedirectionsAppendAndReplace) {
  TempDir dir;
  SystemShell shell;
  const std::string file = quoteShellArgument(dir.file("out"));
  shell.run("echo one > " + file);
  shell.run("echo two >> " + file);
  EXPECT_EQ(slurp(dir.file("out")), "one\ntwo\n");
  shell.run("echo three > " + file);
  EXPECT_EQ(slurp(dir.file("out")), "three\n");
}

TEST(SystemShell, RunQuietlyDiscardsOutputAndErrors) {
  TempDir dir;
  SystemShell shell;
  const std::string command = "echo out; echo err >&2; echo kept > " +
                              quoteShellArgument(dir.file("kept")) +
                              "; break off";
  {
    Redirect out(STDOUT_FILENO, dir.file("stdout"));
    Redirect err(STDERR_FILENO, dir.file("stderr"));
    EXPECT_TRUE(shell.runQuietly(command));
  }
  EXPECT_EQ(slurp(dir.file("stdout")), "");
  EXPECT_EQ(slurp(dir.file("stderr")), "");
  EXPECT_EQ(slurp(dir.file("kept")), "kept\n");
  {
    // The same command through run fills both files, which shows that runQuietly was what kept
    // them empty.
    Redirect out(STDOUT_FILENO, dir.file("stdout"));
    Redirect err(STDERR_FILENO, dir.file("stderr"));
    EXPECT_TRUE(shell.run(command));
  }
  EXPECT_EQ(slurp(dir.file("stdout")), "out\n");
  // Searched for and not compared whole, as the shell may add a message of its own about the last
  // command.
  EXPECT_NE(slurp(dir.file("stderr")).find("err\n"), std::string::npos);
}

// Reads the mask named field ("SigIgn", "SigBlk") of the child's own status.
unsigned long long childSignalMask(SystemShell& shell, const TempDir& dir,
                                   const std::string& field) {
  const std::string file = dir.file(field);
  // With exec, grep takes the place of the shell, so /proc/self is the very process that run
  // started. Ignored signals and the blocked mask survive an exec.
  shell.run("exec grep ^" + field + ": /proc/self/status > " +
            quoteShellArgument(file));
  const std::string line = slurp(file);
  // Without a colon there was no such line; all bits set then fails the checks, which expect clear
  // bits.
  const std::size_t colon = line.find(':');
  return colon == std::string::npos
             ? ~0ull
             : std::strtoull(line.c_str() + colon + 1, nullptr, 16);
}

// A child inherits ignored and blocked signals, so this test ignores SIGINT and SIGQUIT and blocks
// SIGINT and SIGTERM in itself first. Only the spawn settings can clear them for the child.
TEST(SystemShell, ChildGetsCtrlCAndQuitAtTheirDefaults) {
  TempDir dir;
  SystemShell shell;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction oldInt {};
  struct sigaction oldQuit {};
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGINT);
  sigaddset(&blocked, SIGTERM);
  sigset_t oldMask;
  ::pthread_sigmask(SIG_BLOCK, &blocked, &oldMask);

  // Both masks are read before the old state is restored, since the child inherits at the moment
  // it starts.
  const unsigned long long ignored = childSignalMask(shell, dir, "SigIgn");
  const unsigned long long masked = childSignalMask(shell, dir, "SigBlk");

  ::pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  // Signal n is bit n - 1: SIGINT (2) and SIGQUIT (3) give 2 | 4 = 6.
  const auto bit = [](int signal) { return 1ull << (signal - 1); };
  // Only these two bits are checked, as the test program may itself have been started with other
  // signals ignored.
  EXPECT_EQ(ignored & (bit(SIGINT) | bit(SIGQUIT)), 0u) << std::hex << ignored;
  EXPECT_EQ(masked, 0u) << std::hex << masked;
}

// The signal goes to this process alone, about 0.4 s before the command is done. The wait in reap
// has to be taken up again after EINTR, or the file would not yet hold its line when it is read.
TEST(SystemShellDeathTest, WaitGoesOnThroughAnInterrupt) {
  TempDir dir;
  const std::string file = dir.file("done");
  EXPECT_EXIT(
      {
        installInterruptHandlers();
        std::thread interrupter([] {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          ::kill(::getpid(), SIGINT);
        });
        SystemShell shell;
        const bool ran =
            shell.run("sleep 0.5; echo done > " + quoteShellArgument(file));
        interrupter.join();
        std::_Exit(ran && slurp(file) == "done\n" && interruptCount() == 1 ? 0
                                                                           : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quillora

namespace quillora {
namespace {

// Runs a started job to its end the way the battle set does.
ShellJobEnd finishJob(ShellJob& job) {
  std::vector<int> ready;
  // The list is asked for anew each round: advance() may close the error pipe while the shell
  // still runs, and the list is empty once the job has ended.
  while (!job.descriptors().empty()) {
    if (waitForDescriptors(job.descriptors(), 10000, ready) ==
        DescriptorWait::kReady) {
      job.advance();
    }
  }
  return job.finish();
}

// Field 5 of /proc/<pid>/stat is the process group, which equals the shell's own id when it leads
// the group. wc -c counts what standard input holds, 0 bytes from /dev/null.
TEST(SystemShell, AStartedCommandLeadsAGroupOfItsOwnAndReadsNothing) {
  TempDir dir;
  SystemShell shell;
  const std::string out = quoteShellArgument(dir.file("out"));
  const std::unique_ptr<ShellJob> job =
      shell.start("echo $$ $(cut -d' ' -f5 /proc/$$/stat) $(wc -c) > " + out +
                  "; echo 'to the pipe' >&2");
  const ShellJobEnd end = finishJob(*job);
  EXPECT_TRUE(end.started);
  EXPECT_EQ(end.errorOutput, "to the pipe\n");
  std::istringstream fields(slurp(dir.file("out")));
  // If the third field is missing, bytesRead stays -1 and cannot pass for an empty input.
  long pid = 0, group = 0, bytesRead = -1;
  fields >> pid >> group >> bytesRead;
  EXPECT_EQ(group, pid);
  EXPECT_NE(group, static_cast<long>(::getpgrp()));
  EXPECT_EQ(bytesRead, 0);

  // The access check fails before any fork, so start gives a job that has already ended and has
  // nothing to wait for.
  SystemShell missing(dir.file("no-shell-here"));
  const std::unique_ptr<ShellJob> none = missing.start("true");
  EXPECT_TRUE(none->descriptors().empty());
  EXPECT_FALSE(none->finish().started);
}

TEST(SystemShell, AJobLetGoUnfinishedIsKilledWithEverythingItStarted) {
  TempDir dir;
  SystemShell shell;
  const std::string pids = quoteShellArgument(dir.file("pids"));
  {
    // The trap leaves SIGKILL as the way to end the shell, and its background sleep inherits the
    // ignored signals. The ids are written to a .tmp file and then renamed, so the file is
    // complete as soon as it exists.
    const std::unique_ptr<ShellJob> job = shell.start(
        "trap '' INT TERM HUP; sleep 1000 & echo $$ $! > " + pids +
        ".tmp; mv " + pids + ".tmp " + pids + "; while :; do sleep 1; done");
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The job must live until the ids are on disk; leaving the block destroys it and kills the
    // group.
    while (!std::filesystem::exists(dir.file("pids")) &&
           std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  const std::vector<pid_t> started = pidsInFile(dir.file("pids"));
  ASSERT_EQ(started.size(), 2u);
  // The destructor waits for the shell only. The background sleep is not this program's child, so
  // its end has to be watched for.
  EXPECT_EQ(waitUntilGone(started, std::chrono::seconds(10)),
            std::vector<pid_t>());
}

}  // namespace
}  // namespace quillora
