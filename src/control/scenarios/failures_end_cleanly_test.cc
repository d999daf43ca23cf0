// How the real program ends when something fails, and what hostile files in
// its way can do: with the real simulator, real files in temporary folders
// and the real binary. Every end says what happened and leaves no stop file
// behind unless the program was killed; no file outside the soup folder is
// ever written; nothing blocks or grows without bound.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "control/program.h"
#include "platform/deadline.h"
#include "platform/system_clock.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"
#include "testing/tmux_session.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::size_t fightsIn(const std::string& output) {
  std::size_t count = 0;
  for (const std::string& line : reportText(output, false)) {
    if (line.find(" vs ") != std::string::npos) ++count;
  }
  return count;
}

bool waitForFights(QuilloraProcess& process, std::size_t n) {
  SystemClock clock;
  const Deadline end(clock, seconds(120));
  while (fightsIn(process.output()) < n) {
    if (end.passed() || !process.running()) {
      return false;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  return true;
}

// Every entry of the soup folder is a regular cell file of a 4 x 3 soup
// holding a whole warrior; "" when so, else what is wrong.
std::string soupProblem(const std::string& soupdir) {
  static const std::regex kCellName(R"(0[1-3]_0[1-4]\.red)");
  for (const auto& entry : fs::directory_iterator(soupdir)) {
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, kCellName)) return "left in the soup: " + name;
    if (!entry.is_regular_file() || entry.is_symlink()) {
      return name + " is not a plain file";
    }
    const std::string problem =
        warriorLayoutProblem(name, slurp(entry.path().string()), 5);
    if (!problem.empty()) return name + ": " + problem;
  }
  return "";
}

const std::vector<std::string> kSmallSoup = {
    "xsize 4", "ysize 3", "displaysoup no", "attraction yes"};

// One start of the program in a working folder of its own, beside a folder
// that stands for everything outside it.
struct Trial {
  std::string what;
  TempDir work;
  TempDir outside;
  TempDir logs;
  std::map<std::string, std::string> outsideBefore;
  std::unique_ptr<QuilloraProcess> process;
};

// Files planted in the soup folder before the start, each a way to turn the
// program's own files against what lies outside.
struct Plant {
  const char* what;
  std::vector<std::string> settings;
  std::function<void(const std::string& soup, const std::string& outside)> make;
  std::string soupdir = "soup";
  rlim_t addressSpace = RLIM_INFINITY;
};

const char* const kWorkingNames[] = {"child.tmp", "winner.tmp", "random.tmp",
                                     "migrant.tmp", "testdir.tmp"};

TEST(FailureEndsTest, PlantedFilesAreNeitherWrittenThroughNorReadWithoutEnd) {
  const Plant plants[] = {
      {"links from every working name to files outside", kSmallSoup,
       [](const std::string& soup, const std::string& outside) {
         for (const char* name : kWorkingNames) {
           spit(outside + "/" + name, "precious\r\n");
           fs::create_symlink(outside + "/" + name, soup + "/" + name);
         }
       }},
      {"second names of files outside under every working name", kSmallSoup,
       [](const std::string& soup, const std::string& outside) {
         for (const char* name : kWorkingNames) {
           spit(outside + "/" + name, "precious\r\n");
           fs::create_hard_link(outside + "/" + name, soup + "/" + name);
         }
       }},
      {"dangling links to outside, the stop file's among them", kSmallSoup,
       [](const std::string& soup, const std::string& outside) {
         for (const char* name : kWorkingNames) {
           fs::create_symlink(outside + "/new-" + name, soup + "/" + name);
         }
         fs::create_symlink(outside + "/new-DeleteMe", soup + "/../DeleteMe");
       }},
      {"pipes under working names and in cells", kSmallSoup,
       [](const std::string& soup, const std::string&) {
         for (const std::string name :
              {"child.tmp", "winner.tmp", "testdir.tmp", "01_01.red",
               "02_03.red"}) {
           ASSERT_EQ(::mkfifo((soup + "/" + name).c_str(), 0644), 0);
         }
       }},
      {"a soupdir that reads as an option",
       {"xsize 4", "ysize 3", "displaysoup no", "soupdir -soup"},
       [](const std::string&, const std::string&) {},
       "-soup"},
      // An endless device and cells far larger than any warrior, under a cap
      // of the address space that reading any of them whole would break.
      {"endless and enormous cells under an address-space cap", kSmallSoup,
       [](const std::string& soup, const std::string&) {
         fs::create_symlink("/dev/urandom", soup + "/01_01.red");
         for (const std::string name :
              {"01_02.red", "02_02.red", "03_04.red"}) {
           spit(soup + "/" + name, "");
           fs::resize_file(soup + "/" + name, 60 << 20);
         }
         fs::create_symlink("/dev/zero", soup + "/02_01.red");
       },
       "soup", rlim_t{160} << 20},
  };
  std::vector<std::unique_ptr<Trial>> trials;
  for (const Plant& plant : plants) {
    if (kSanitized && plant.addressSpace != RLIM_INFINITY) continue;
    auto trial = std::make_unique<Trial>();
    trial->what = plant.what;
    writeSettings(trial->work.path(), plant.settings);
    const std::string soup = trial->work.file(plant.soupdir);
    fs::create_directory(soup);
    plant.make(soup, trial->outside.path());
    trial->outsideBefore = treeOf(trial->outside.path());
    // Under a cap of the address space the hall stays off, installed
    // benchmark sets or not: its threads would not fit beside the run's.
    const std::vector<std::string> args =
        plant.addressSpace == RLIM_INFINITY
            ? std::vector<std::string>{}
            : std::vector<std::string>{"--no-hall"};
    trial->process = std::make_unique<QuilloraProcess>(
        trial->work.path(), trial->logs.file("out"), args, plant.addressSpace);
    trials.push_back(std::move(trial));
  }
  for (const auto& trial : trials) {
    SCOPED_TRACE(trial->what);
    EXPECT_TRUE(waitForFights(*trial->process, 40)) << trial->process->output();
    fs::remove(trial->work.file("DeleteMe"));
  }
  for (const auto& trial : trials) {
    SCOPED_TRACE(trial->what);
    EXPECT_EQ(trial->process->wait(seconds(60)), 0) << trial->process->output();
    EXPECT_EQ(treeOf(trial->outside.path()), trial->outsideBefore);
    const std::string soupdir = trial->what.find("option") != std::string::npos
                                    ? trial->work.file("-soup")
                                    : trial->work.file("soup");
    EXPECT_EQ(soupProblem(soupdir), "");
    EXPECT_FALSE(fs::exists(trial->work.file("DeleteMe")));
  }
}

// The program's own ends. Each leaves no stop file, so that the next start
// is never refused, and says what happened: an error stop names the file
// and the reason under its message; a signal ends the program by that
// signal once the run has cleaned up.
TEST(FailureEndsTest, EveryControlledEndCleansUpAndSaysWhatHappened) {
  struct Case {
    const char* what;
    std::function<void(Trial&)> prepare;
    std::function<void(Trial&)> strike;  // once 20 fights are reported
    int status;
    std::string ending;  // a pattern for the end of the output
  };
  const Case cases[] = {
      {"a working file that is a directory",
       [](Trial& t) { fs::create_directories(t.work.file("soup/winner.tmp")); },
       nullptr, 1,
       R"(\nA file error occured\.\nsoup/winner\.tmp: Is a directory\n$)"},
      {"the soup folder taken away during the run", nullptr,
       [](Trial& t) {
         // In one step: the folder's name now names a plain file.
         spit(t.work.file("gone"), "");
         ASSERT_EQ(::renameat2(AT_FDCWD, t.work.file("gone").c_str(), AT_FDCWD,
                               t.work.file("soup").c_str(), RENAME_EXCHANGE),
                   0);
       },
       1,
       // Whichever first meets the missing folder: a file the run writes,
       // or the simulator.
       R"(\n((A file error occured\.|An error occured\.)\nsoup/[^\n]+: Not a directory|No battle score: [^\n]*Unable to open file[^\n]*; command: pmars [^\n]+)\n$)"},
      {"ctrl-c", nullptr, [](Trial& t) { t.process->signal(SIGINT); },
       128 + SIGINT, R"(Gen: \d+     \n$)"},
      {"SIGTERM", nullptr, [](Trial& t) { t.process->signal(SIGTERM); },
       128 + SIGTERM, R"(Gen: \d+     \n$)"},
      {"SIGHUP", nullptr, [](Trial& t) { t.process->signal(SIGHUP); },
       128 + SIGHUP, R"(Gen: \d+     \n$)"},
      {"ctrl-c to the group, the simulator's too", nullptr,
       [](Trial& t) { t.process->signalGroup(SIGINT); }, 128 + SIGINT,
       R"(\n$)"},
      {"the stop file deleted", nullptr,
       [](Trial& t) { fs::remove(t.work.file("DeleteMe")); }, 0,
       R"(Gen: \d+     \n$)"},
  };
  std::vector<std::unique_ptr<Trial>> trials;
  for (const Case& c : cases) {
    auto trial = std::make_unique<Trial>();
    trial->what = c.what;
    writeSettings(trial->work.path(), kSmallSoup);
    if (c.prepare) c.prepare(*trial);
    trial->process = std::make_unique<QuilloraProcess>(trial->work.path(),
                                                       trial->logs.file("out"));
    trials.push_back(std::move(trial));
  }
  for (std::size_t i = 0; i < trials.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    if (!cases[i].strike) continue;
    ASSERT_TRUE(waitForFights(*trials[i]->process, 20))
        << trials[i]->process->output();
    cases[i].strike(*trials[i]);
  }
  for (std::size_t i = 0; i < trials.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    Trial& t = *trials[i];
    EXPECT_EQ(t.process->wait(seconds(60)), cases[i].status)
        << t.process->output();
    // The error stops end the output, a battle without a score the error
    // output.
    const std::regex ending(cases[i].ending);
    EXPECT_TRUE(std::regex_search(t.process->output(), ending) ||
                std::regex_search(t.process->errorOutput(), ending))
        << t.process->output() << t.process->errorOutput();
    EXPECT_FALSE(fs::exists(t.work.file("DeleteMe")));
    EXPECT_FALSE(fs::exists(t.work.file("qltemp.sco")));
    for (const char* name : {"child.tmp", "random.tmp"}) {
      EXPECT_FALSE(fs::exists(t.work.file(std::string("soup/") + name)))
          << name;
    }
  }
}

// Starts that are refused say why, with exit status 1, and change nothing
// the refusing copy does not own.
TEST(FailureEndsTest, RefusedStartsSayWhyAndTouchNothing) {
  // Two working folders sharing one soup folder: the second copy refuses.
  TempDir shared;
  TempDir first;
  TempDir second;
  TempDir logs;
  for (const TempDir* dir : {&first, &second}) {
    writeSettings(dir->path(), {"xsize 4", "ysize 3", "displaysoup no",
                                "soupdir " + shared.file("soup")});
  }
  QuilloraProcess running(first.path(), logs.file("first"));
  ASSERT_TRUE(waitForFights(running, 5)) << running.output();
  const ProgramRun refused = runQuilloraIn(second.path(), logs.file("second"));
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.output, kBannerOutput +
                                "Reading INI file... coresize=80\n" +
                                "Quillora is already running on the soup "
                                "folder " +
                                shared.file("soup") + ", not running.\n");
  EXPECT_FALSE(fs::exists(second.file("DeleteMe")));
  fs::remove(first.file("DeleteMe"));
  EXPECT_EQ(running.wait(seconds(60)), 0);
  EXPECT_EQ(soupProblem(shared.file("soup")), "");

  // The soup shown without a terminal (input from /dev/null, output into a
  // file) would wait for keys no one can type.
  TempDir work;
  writeSettings(work.path(), {"xsize 4", "ysize 3", "displaysoup yes"});
  const ProgramRun headless = runQuilloraIn(work.path(), logs.file("shown"));
  EXPECT_EQ(headless.status, 1);
  EXPECT_EQ(headless.output, kBannerOutput +
                                 "Reading INI file... coresize=80\n"
                                 "Creating soup directory\n" +
                                 kNoTerminalMessage + "\n");
  EXPECT_FALSE(fs::exists(work.file("DeleteMe")));
}

// Waits until a warrior file stands in soupdir; false after limit.
bool waitForSoupWarrior(const std::string& soupdir, seconds limit) {
  SystemClock clock;
  const Deadline end(clock, limit);
  for (;;) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(soupdir, ignored)) {
      if (entry.path().extension() == ".red") return true;
    }
    if (end.passed()) return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
}

// With testnew on, a run may spend long testing new warriors against a test
// warrior they rarely beat; deleting the stop file then ends the run as it
// ends any other, on the resident path and through the shell.
TEST(FailureEndsTest, DeletingTheStopFileWhileNewWarriorsAreTestedEndsTheRun) {
  for (const bool shell : {false, true}) {
    SCOPED_TRACE(shell ? "through the shell" : "on the resident path");
    TempDir work;
    TempDir logs;
    spit(work.file("imp.red"),
         ";redcode\r\n;assert 1\r\nmov 0, 1\r\nend 0\r\n");
    writeSettings(work.path(),
                  {"xsize 4", "ysize 3", "displaysoup no", "testnew yes",
                   "mintestscore 300", "rounds 20", "testwarrior imp.red"});
    QuilloraProcess program(work.path(), logs.file("out"),
                            shell ? std::vector<std::string>{"--shell-battles"}
                                  : std::vector<std::string>{});
    ASSERT_TRUE(program.waitForOutput("to stop evolving.\n", seconds(30)));
    ASSERT_TRUE(waitForFile(work.file("DeleteMe"), milliseconds(15000)));
    // A new warrior is written before its battle against the test warrior,
    // and the shell's battle writes the score file.
    ASSERT_TRUE(waitForSoupWarrior(work.file("soup"), seconds(15)));
    if (shell) {
      ASSERT_TRUE(waitForFile(work.file("qltemp.sco"), milliseconds(15000)));
    }
    fs::remove(work.file("DeleteMe"));
    EXPECT_EQ(program.wait(seconds(60)), 0) << program.output();
  }
}

// A simulator that gives no score, however it fails, ends the run with a
// line that names the command and tells what it printed, on the error
// output, and exit status 1: a new warrior's test battle (testnew yes) as
// well as a fight. Each stand-in answers the check before the start, run
// without arguments, as pmars does; one that is missing is stopped by that
// check (SimulatorCheckProgramTest).
TEST(FailureEndsTest, ABattleWithoutAScoreIsToldAndFails) {
  TempDir tools;
  const auto script = [&](const std::string& name, const std::string& body) {
    const std::string path = tools.file(name);
    spit(path,
         "#!/bin/sh\n[ $# -eq 0 ] && { echo 'pMARS stand-in' >&2; exit 2; }\n" +
             body);
    fs::permissions(path, fs::perms::owner_all);
    return path;
  };
  const struct {
    const char* what;
    std::string pmars;
    std::string told;  // a pattern for what it printed
    bool testnew = false;
  } cases[] = {
      {"garbage", script("garbage", "echo 'no scores here'\necho '?!'\n"),
       "no scores here / \\?!"},
      {"a negative score",
       script("negative",
              "echo 'a by b scores -50'\necho 'c by d scores 10'\n"
              "echo 'Results: 1 0 0'\n"),
       "a by b scores -50 / c by d scores 10 / Results: 1 0 0"},
      {"an infinite score",
       script("infinite",
              "echo 'a by b scores 1e999'\necho 'c by d scores 10'\n"
              "echo 'Results: 1 0 0'\n"),
       "a by b scores 1e999 / c by d scores 10 / Results: 1 0 0"},
      {"a score beyond 3 points a round",
       script("beyond",
              "echo 'a by b scores 301'\necho 'c by d scores 0'\n"
              "echo 'Results: 1 0 0'\n"),
       "a by b scores 301 / c by d scores 0 / Results: 1 0 0"},
      {"a simulator that fails on its error output",
       script("refuses", "echo 'Error: cannot assemble' >&2\nexit 1\n"),
       "Error: cannot assemble"},
      {"a failure on the error output in a new warrior's test",
       script("refuses", "echo 'Error: cannot assemble' >&2\nexit 1\n"),
       "Error: cannot assemble", true},
      {"garbage for a new warrior's test",
       script("garbage", "echo 'no scores here'\necho '?!'\n"),
       "no scores here / \\?!", true},
  };
  std::vector<std::unique_ptr<Trial>> trials;
  for (const auto& c : cases) {
    auto trial = std::make_unique<Trial>();
    trial->what = c.what;
    writeSettings(
        trial->work.path(),
        {"xsize 4", "ysize 3", "displaysoup no", "rounds 100",
         "pmars " + c.pmars, c.testnew ? "testnew yes" : "testnew no"});
    trial->process = std::make_unique<QuilloraProcess>(trial->work.path(),
                                                       trial->logs.file("out"));
    trials.push_back(std::move(trial));
  }
  for (std::size_t i = 0; i < trials.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    Trial& t = *trials[i];
    EXPECT_EQ(t.process->wait(seconds(60)), 1) << t.process->output();
    const std::regex told(
        "(^|\n)No battle score: " + cases[i].told + "; command: " +
        std::regex_replace(cases[i].pmars,
                           std::regex(R"([.^$|()\[\]{}*+?\\/])"), "\\$&") +
        " -b [^\n]+\n$");
    EXPECT_TRUE(std::regex_search(t.process->errorOutput(), told))
        << t.process->errorOutput();
    EXPECT_FALSE(fs::exists(t.work.file("DeleteMe")));
  }
}

// --battle-timeout holds for a new warrior's test battle as for a fight: a
// simulator that hangs there ends the run at that limit, not at the one
// derived from the rounds (here above 20 seconds).
TEST(FailureEndsTest, ATestBattlePastTheBattleTimeoutEndsTheRun) {
  TempDir work;
  TempDir logs;
  const std::string pmars = work.file("hanging-pmars");
  spit(pmars,
       "#!/bin/sh\n[ $# -eq 0 ] && { echo 'pMARS stand-in' >&2; exit 2; }\n"
       "while :; do sleep 1; done\n");
  fs::permissions(pmars, fs::perms::owner_all);
  writeSettings(work.path(), {"xsize 4", "ysize 3", "displaysoup no",
                              "rounds 100", "testnew yes", "pmars " + pmars});
  QuilloraProcess program(work.path(), logs.file("out"),
                          std::vector<std::string>{"--battle-timeout", "0.5"});
  EXPECT_EQ(program.wait(seconds(12)), 1) << program.output();
  EXPECT_NE(program.errorOutput().find(
                "No battle score: the simulator ran past its time limit; "
                "command: " +
                pmars + " -b "),
            std::string::npos)
      << program.errorOutput();
}

// Memory that runs out (here, a settings file of 30 MB under a cap of the
// address space at 40 MB) is an error stop that says so, not an abort.
TEST(FailureEndsTest, RunningOutOfMemoryIsAnErrorStop) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve far more memory";
  TempDir work;
  TempDir logs;
  spit(work.file("quillora.ini"),
       "displaysoup no\r\n;" + std::string(30 << 20, 'x') + "\r\n");
  QuilloraProcess program(work.path(), logs.file("out"),
                          std::vector<std::string>{}, rlim_t{40} << 20);
  EXPECT_EQ(program.wait(seconds(60)), 1);
  EXPECT_EQ(program.output(), kBannerOutput +
                                  "Reading INI file... \n"
                                  "An error occured.\n"
                                  "Could not get memory: Cannot allocate "
                                  "memory\n");
  EXPECT_FALSE(fs::exists(work.file("DeleteMe")));
}

}  // namespace
}  // namespace quillora
