/*
 * Runs the installed pmars as a child process and compares its printed results with those of the
 * built-in simulator, case by case. writeWarriors must come first, since it stores in each case
 * the file paths that differencesFromPmars passes on. The pmars runs are spread over threads and
 * collected by index, then the built-in fights follow one after another in the calling thread.
 * pmarsLoaded instead asks pmars for its listing and parses the warriors out of it.
 */
#include "testing/pmars_oracle.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "mars/battle.h"
#include "mars/brief_output.h"
#include "mars/instruction_text.h"

extern char** environ;

namespace quillora {

// Captures standard output only; input and errors go to /dev/null. If the pipe or the spawn fails,
// the run comes back with empty output and its default exit status.
PmarsRun runPmars(const std::vector<std::string>& args) {
  PmarsRun run;
  std::vector<char*> argv;
  std::string program = kInstalledPmars;
  argv.push_back(program.data());
  for (const std::string& arg : args) {
    // posix_spawn wants char* but leaves the strings alone; the pointers borrow from program and
    // args, which outlive the call.
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  int fds[2];
  // Close-on-exec matters because runPmarsAll spawns from several threads: a pmars started by
  // another thread would otherwise inherit this write end and hold back the end of file here. The
  // copy made on descriptor 1 stays open in the child.
  if (::pipe2(fds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    return run;
  }
  char buffer[4096];
  // Reads to the end of file before waiting, as a child blocked on a full pipe would never exit.
  // The end comes only because the parent has closed its own write end.
  for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal keeps the default exit status.
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  return run;
}

std::vector<PmarsRun> runPmarsAll(
    const std::vector<std::vector<std::string>>& commands, int threads) {
  std::vector<PmarsRun> runs(commands.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      // The atomic increment hands each index to one worker, so no two write the same element of
      // runs and no lock is needed.
      for (std::size_t i; (i = next++) < commands.size();) {
        runs[i] = runPmars(commands[i]);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  return runs;
}

std::vector<std::string> pmarsArguments(const mars::BattleOptions& options,
                                        const std::string& first,
                                        const std::string& second) {
  // "-b" has to stay first: pmarsLoaded removes the first argument to get the listing.
  std::vector<std::string> args = {
      "-b",
      "-s",
      std::to_string(options.coresize),
      "-p",
      std::to_string(options.processes),
      "-c",
      std::to_string(options.cycles),
      "-r",
      std::to_string(options.rounds),
      "-l",
      std::to_string(options.maxLength),
      "-d",
      std::to_string(mars::effectiveMinDistance(options)),
      "-S",
      std::to_string(mars::effectivePspaceSize(options))};
  if (options.positions == mars::Positions::kFixedSeries) args.push_back("-f");
  if (options.positions == mars::Positions::kFixed) {
    args.push_back("-F");
    args.push_back(std::to_string(options.fixedPosition));
  }
  if (options.permutate) args.push_back("-P");
  args.push_back(first);
  args.push_back(second);
  return args;
}

// Case 0 gets case0a.red and case0b.red in dir, which must exist. Each temporary stream closes at
// the end of its statement, so the files are written out before pmars opens them.
void writeWarriors(std::vector<DifferentialCase>& cases,
                   const std::string& dir) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    DifferentialCase& c = cases[i];
    c.firstFile = dir + "/case" + std::to_string(i) + "a.red";
    c.secondFile = dir + "/case" + std::to_string(i) + "b.red";
    std::ofstream(c.firstFile)
        << mars::redcodeText(c.first, c.options.coresize);
    std::ofstream(c.secondFile)
        << mars::redcodeText(c.second, c.options.coresize);
  }
}

namespace {

std::string codeOf(const mars::Warrior& warrior, int coresize) {
  std::string text = "start " + std::to_string(warrior.start);
  if (warrior.pin) text += " pin " + std::to_string(*warrior.pin);
  for (const mars::Instruction& in : warrior.code) {
    text += " | " + mars::instructionText(in, coresize);
  }
  return text;
}

std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = ';';
  }
  return text;
}

}  // namespace

std::vector<std::string> differencesFromPmars(
    const std::vector<DifferentialCase>& cases, int threads) {
  std::vector<std::vector<std::string>> commands;
  for (const DifferentialCase& c : cases) {
    commands.push_back(pmarsArguments(c.options, c.firstFile, c.secondFile));
  }
  const std::vector<PmarsRun> runs = runPmarsAll(commands, threads);
  std::vector<std::string> differences;
  mars::Mars mars;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const DifferentialCase& c = cases[i];
    std::string ours;
    const std::string error = mars::battleError(c.options, c.first, c.second);
    // A refusal stands in for our output, so the case is listed as a difference even where pmars
    // printed nothing.
    if (c.options.positions == mars::Positions::kRandom) {
      ours = "refused: pmars draws random positions from the clock";
    } else if (error.empty()) {
      ours = mars::briefOutput(
          c.first, c.second, mars.fight(c.options, c.first, c.second, nullptr));
    } else {
      ours = "refused: " + error;
    }
    if (ours != runs[i].output) {
      std::string args;
      for (const std::string& arg : commands[i]) args += " " + arg;
      differences.push_back(
          "pmars" + args + "\n  pmars:    " + oneLine(runs[i].output) +
          "\n  built-in: " + oneLine(ours) +
          "\n  first:  " + codeOf(c.first, c.options.coresize) +
          "\n  second: " + codeOf(c.second, c.options.coresize));
    }
  }
  return differences;
}

std::vector<mars::Warrior> pmarsLoaded(const mars::BattleOptions& options,
                                       const std::string& first,
                                       const std::string& second) {
  std::vector<std::string> args = pmarsArguments(options, first, second);
  args.erase(args.begin());  // not -b: the listing
  const auto warriors =
      mars::parsePmarsListing(runPmars(args).output, options.coresize);
  // A listing that can't be parsed gives an empty vector.
  return warriors.value_or(std::vector<mars::Warrior>{});
}

}  // namespace quillora
