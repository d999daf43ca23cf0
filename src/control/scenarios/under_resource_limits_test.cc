// The real program under the limits a careful user's machine sets: few
// processes for its user, a small address space, few descriptors, a full
// disk; at one battle in flight and at four, with the hall of fame on and
// off. Each run ends normally or with its error stop (exit status 1, one
// line under the message naming what could not be had), never by a signal;
// it leaves no stop file and no work file, and the next start runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "testing/limited_runs.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

enum class Kind { kProcesses, kAddressSpace, kDescriptors, kFullDisk };

struct Limit {
  const char* name;
  Kind kind;
  long value;  // processes, bytes, descriptors or bytes of disk
};

struct Trial {
  Limit limit;
  int jobs;
  bool hall;
};

std::string trialName(const Trial& t) {
  return std::string(t.limit.name) + "_j" + std::to_string(t.jobs) +
         (t.hall ? "_Hall" : "_NoHall");
}

void PrintTo(const Trial& t, std::ostream* out) { *out << trialName(t); }

std::vector<Trial> allTrials() {
  const Limit limits[] = {
      {"Processes2", Kind::kProcesses, 2},
      {"Processes3", Kind::kProcesses, 3},
      {"Processes6", Kind::kProcesses, 6},
      {"AddressSpace16MB", Kind::kAddressSpace, 16'000'000},
      {"AddressSpace24MB", Kind::kAddressSpace, 24'000'000},
      {"AddressSpace28MB", Kind::kAddressSpace, 28'000'000},
      {"AddressSpace40MB", Kind::kAddressSpace, 40'000'000},
      // With standard input, output and error: the settings file, the
      // folder's lock, the settings file again, a pipe, ...
      {"Descriptors4", Kind::kDescriptors, 4},
      {"Descriptors5", Kind::kDescriptors, 5},
      {"Descriptors7", Kind::kDescriptors, 7},
      {"Descriptors16", Kind::kDescriptors, 16},
      {"Descriptors24", Kind::kDescriptors, 24},
      // The settings and a few cells fit; the soup does not.
      {"FullDisk64KB", Kind::kFullDisk, 64 * 1024},
  };
  std::vector<Trial> trials;
  for (const Limit& limit : limits) {
    for (const int jobs : {1, 4}) {
      for (const bool hall : {true, false}) {
        trials.push_back({limit, jobs, hall});
      }
    }
  }
  return trials;
}

// Why the trial cannot run here, "" when it can.
std::string skipReason(const Trial& t) {
  if (t.limit.kind == Kind::kProcesses && !canRunAsStranger()) {
    return "a limit on processes needs a user of its own (root and setpriv): "
           "this user's other processes would count";
  }
  if (t.limit.kind == Kind::kAddressSpace && kSanitizedBuild) {
    return "the sanitizers reserve far more address space than the cap";
  }
  if (t.limit.kind == Kind::kDescriptors && kSanitizedBuild) {
    return "the sanitizers need descriptors of their own to check memory "
           "(UndefinedBehaviorSanitizer reports a false error without them)";
  }
  if (t.limit.kind == Kind::kFullDisk &&
      (::geteuid() != 0 || ::access("/usr/bin/unshare", X_OK) != 0)) {
    return "a full disk needs a tmpfs of its own (root and unshare)";
  }
  return "";
}

std::vector<std::string> runOptions(const Trial& t, const char* fights) {
  std::vector<std::string> options{QUILLORA_BINARY, "-j",
                                   std::to_string(t.jobs), "--fights", fights};
  if (!t.hall) options.push_back("--no-hall");
  return options;
}

// The limited run's command line. The full disk is a tmpfs of its own in a
// mount namespace of its own, mounted over the working folder with the
// settings copied in, and copied back out once the program has ended.
std::vector<std::string> limitedCommand(const Trial& t,
                                        const std::string& work) {
  std::vector<std::string> words;
  switch (t.limit.kind) {
    case Kind::kProcesses:
      words = {kPrlimit, "--nproc=" + std::to_string(t.limit.value), "--"};
      for (const std::string& word : asStranger()) words.push_back(word);
      break;
    case Kind::kAddressSpace:
      words = {kPrlimit, "--as=" + std::to_string(t.limit.value), "--"};
      break;
    case Kind::kDescriptors:
      // Standard input, output and error alone, whatever the test holds
      // (bash: dash closes only descriptors of one digit).
      words = {"/bin/bash",
               "-c",
               "for fd in $(ls /proc/$$/fd); do [ \"$fd\" -gt 2 ] && "
               "eval \"exec $fd>&-\"; done; exec \"$@\"",
               "bash",
               kPrlimit,
               "--nofile=" + std::to_string(t.limit.value),
               "--"};
      break;
    case Kind::kFullDisk: {
      // sh -c script sh folder program...
      const std::string script =
          "dir=$1; shift; cp quillora.ini ../settings && "
          "mount -t tmpfs -o size=" +
          std::to_string(t.limit.value) +
          " tmpfs \"$dir\" && cd \"$dir\" && cp ../settings quillora.ini && "
          "\"$@\"; status=$?; cd / && mkdir \"$dir/../after\" && "
          "cp -a \"$dir\"/. \"$dir/../after\" && exit $status";
      words = {"/usr/bin/unshare",
               "-m",
               "--propagation",
               "private",
               "/bin/sh",
               "-c",
               script,
               "sh",
               work};
      break;
    }
  }
  for (const std::string& word : runOptions(t, "60")) words.push_back(word);
  return words;
}

class ResourceLimitsTest : public ::testing::TestWithParam<Trial> {};

TEST_P(ResourceLimitsTest, EndsNormallyOrWithItsErrorStopAndTheNextStartRuns) {
  const Trial& t = GetParam();
  if (const std::string why = skipReason(t); !why.empty()) GTEST_SKIP() << why;
  TempDir top;
  TempDir logs;
  const std::string work = top.file("work");
  fs::create_directory(work);
  writeSettings(work,
                {"xsize 6", "ysize 5", "displaysoup no", "benchrounds 20",
                 "benchdir " + std::string(QUILLORA_SOURCE_DIR) + "/nanotest"});
  if (t.limit.kind == Kind::kProcesses) giveToStranger(work);

  QuilloraProcess limited(work, logs.file("limited"),
                          QuilloraProcess::Command{limitedCommand(t, work)});
  const int status = limited.wait(seconds(60));
  const std::string said = limited.output() + limited.errorOutput();
  EXPECT_TRUE(status == 0 || status == 1) << status << "\n" << said;
  EXPECT_EQ(said.find("terminate"), std::string::npos) << said;
  EXPECT_EQ(said.find("the simulator printed nothing"), std::string::npos)
      << said;
  if (status == 1) {
    // The error stop's message and the one line under it; or a battle that
    // the simulator, short of the same resource, fought without a score.
    static const std::regex kErrorStop(
        R"((A file error occured\.|An error occured\.)\n[^\n]+\n$)");
    EXPECT_TRUE(std::regex_search(limited.output(), kErrorStop) ||
                limited.errorOutput().find("No battle score: ") !=
                    std::string::npos)
        << said;
  }
  const std::string after =
      t.limit.kind == Kind::kFullDisk ? top.file("after") : work;
  EXPECT_EQ(leftBehind(after), std::vector<std::string>{}) << said;

  QuilloraProcess next(after, logs.file("next"),
                       QuilloraProcess::Command{runOptions(t, "5")});
  EXPECT_EQ(next.wait(seconds(60)), 0) << next.output() << next.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(Limits, ResourceLimitsTest,
                         ::testing::ValuesIn(allTrials()),
                         [](const auto& test) {
                           return trialName(test.param);
                         });

}  // namespace
}  // namespace quillora
