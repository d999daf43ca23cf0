// The real program's hall of fame in folders that hold what they should not:
// a folder it may not write in, links and folders at the names of its lock,
// its log and its chart, a log cut short, an entry far larger than a
// warrior, a log of 100 MB. Each is told in one line at the start (or goes
// without one where the hall can be kept), the run ends normally, nothing
// that was there is lost, and the large files are never read whole (the
// program runs under a cap of its address space).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hall/progress_log.h"
#include "testing/limited_runs.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const std::string kHeader = std::string(kProgressHeader) + "\n";
const std::string kRow =
    "2026-12-25T07:10:00,600,5000,8.33,160.2,150.0,140.0,5,12,3.20\n";
const std::string kHalfRow = "2026-12-25T07:11:00,660,5500,8.33,161.0,15";
const std::string kBigEntry = "0100-aaaaaaaaaaaa.red";
const std::string kLinkedEntry = "0200-bbbbbbbbbbbb.red";

// The lines a run wrote on its error output, without the minute lines.
std::vector<std::string> hallLines(const std::string& errorOutput) {
  std::vector<std::string> lines;
  std::istringstream in(errorOutput);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with("hall ")) lines.push_back(line);
  }
  return lines;
}

// A file of size bytes of which only the given text at its end is written.
void sparseFileEndingIn(const std::string& path, off_t size,
                        const std::string& head, const std::string& tail) {
  spit(path, head);
  fs::resize_file(path, static_cast<std::uintmax_t>(size) - tail.size());
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, tail.data(), tail.size()),
            static_cast<ssize_t>(tail.size()));
  ::close(fd);
}

struct Case {
  const char* name;
  // Plants the hostile files in hall (which exists) and outside.
  std::function<void(const std::string& hall, const std::string& outside)>
      plant;
  // The one line told at the start; "" for none.
  std::string line;
  bool stranger = false;
  rlim_t addressSpace = RLIM_INFINITY;
  // What must hold of the hall after the run, beyond what the line says;
  // nullptr: the hall is as it was.
  std::function<void(const std::string& hall, const std::string& outside)>
      check = nullptr;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Case> allCases() {
  const auto link = [](const std::string& name) {
    return [name](const std::string& hall, const std::string& outside) {
      spit(outside + "/precious", "precious\n");
      fs::create_symlink(outside + "/precious", hall + "/" + name);
    };
  };
  const auto folder = [](const std::string& name) {
    return [name](const std::string& hall, const std::string&) {
      fs::create_directory(hall + "/" + name);
      spit(hall + "/" + name + "/kept", "kept\n");
    };
  };
  const std::string notOwn = " is not a regular file of its own";
  return {
      {"ReadOnlyFolder",
       [](const std::string& hall, const std::string&) {
         spit(hall + "/progress.csv", kHeader + kRow);
         ::chmod(hall.c_str(), 0555);
       },
       "Hall of fame off: cannot write in the folder hall: Permission denied",
       true},
      {"LockLink", link(".lock"), "Hall of fame off: hall/.lock" + notOwn},
      {"LockFolder", folder(".lock"), "Hall of fame off: hall/.lock" + notOwn},
      {"LogLink", link("progress.csv"),
       "Hall of fame off: hall/progress.csv" + notOwn},
      {"LogFolder", folder("progress.csv"),
       "Hall of fame off: hall/progress.csv" + notOwn},
      {"ChartLink", link("progress.png"),
       "Hall of fame off: hall/progress.png" + notOwn},
      {"ChartFolder", folder("progress.png"),
       "Hall of fame off: hall/progress.png" + notOwn},
      {"HalfRow",
       [](const std::string& hall, const std::string&) {
         spit(hall + "/progress.csv", kHeader + kRow + kHalfRow);
       },
       "", false, RLIM_INFINITY,
       [](const std::string& hall, const std::string&) {
         // The half row is ended so that it reads as no row; the run's rows
         // follow it whole and count on from the last whole row.
         const std::string log = slurp(hall + "/progress.csv");
         const std::string before = kHeader + kRow + kHalfRow + "#\n";
         ASSERT_EQ(log.substr(0, before.size()), before);
         const std::string after = log.substr(before.size());
         EXPECT_TRUE(std::regex_match(
             after, std::regex(R"((\d{4}-[^,\n]+(,[^,\n]*){9}\n)+)")))
             << after;
         const std::optional<ProgressRow> last = lastProgressRow(hall);
         ASSERT_TRUE(last.has_value());
         EXPECT_GT(last->fights, 5000);
         EXPECT_LT(last->fights, 5500);
       }},
      // A sparse entry of 200 MB and a link by an entry's name: neither is
      // read, counted, or removed.
      {"EntriesOfOtherKinds",
       [](const std::string& hall, const std::string& outside) {
         sparseFileEndingIn(hall + "/" + kBigEntry, off_t{200} << 20,
                            ";redcode\n", "end\n");
         spit(outside + "/warrior.red", ";redcode\n;hall score 299\n");
         fs::create_symlink(outside + "/warrior.red",
                            hall + "/" + kLinkedEntry);
       },
       "Hall of fame: left out hall/" + kBigEntry +
           " (larger than a warrior can be), hall/" + kLinkedEntry +
           " (not a regular file)",
       false, rlim_t{64} << 20,
       [](const std::string& hall, const std::string&) {
         EXPECT_EQ(fs::file_size(hall + "/" + kBigEntry),
                   std::uintmax_t{200} << 20);
         EXPECT_TRUE(fs::is_symlink(hall + "/" + kLinkedEntry));
       }},
      // A log of 100 MB, sparse but for its header, its first and its last
      // row; the cap leaves gnuplot room to start.
      {"LogOf100MB",
       [](const std::string& hall, const std::string&) {
         sparseFileEndingIn(hall + "/progress.csv", off_t{100} << 20,
                            kHeader + kRow, "\n" + kRow);
       },
       "", false, rlim_t{128} << 20,
       [](const std::string& hall, const std::string&) {
         EXPECT_GT(fs::file_size(hall + "/progress.csv"),
                   std::uintmax_t{100} << 20);
         const std::optional<ProgressRow> last = lastProgressRow(hall);
         ASSERT_TRUE(last.has_value());
         EXPECT_GT(last->fights, 5000);
         EXPECT_TRUE(fs::exists(hall + "/progress.png"));
       }},
  };
}

class HallHostileTest : public ::testing::TestWithParam<Case> {};

TEST_P(HallHostileTest, ToldInOneLineWithNothingLost) {
  const Case& c = GetParam();
  if (c.stranger && !canRunAsStranger()) {
    GTEST_SKIP() << "a folder this program may not write in needs a user of "
                    "its own (root and setpriv): root writes anywhere";
  }
  if (c.addressSpace != RLIM_INFINITY && kSanitizedBuild) {
    GTEST_SKIP() << "the sanitizers reserve far more address space than the "
                    "cap";
  }
  TempDir work;
  TempDir outside;
  TempDir logs;
  writeSettings(work.path(),
                {"xsize 6", "ysize 5", "displaysoup no", "benchrounds 20",
                 "benchdir " + std::string(QUILLORA_SOURCE_DIR) + "/nanotest"});
  const std::string hall = work.file("hall");
  fs::create_directory(hall);
  if (c.stranger) giveToStranger(work.path());
  c.plant(hall, outside.path());
  const std::map<std::string, std::string> hallBefore =
      c.addressSpace == RLIM_INFINITY ? treeOf(hall)
                                      : std::map<std::string, std::string>{};
  const std::map<std::string, std::string> outsideBefore =
      treeOf(outside.path());

  std::vector<std::string> words;
  if (c.stranger) words = asStranger();
  // The hall against nanotest/ by name, so that no line says it measures
  // against benchdir for want of the broad set beside this build.
  words.insert(words.end(), {QUILLORA_BINARY, "--fights", "40", "--hall-bench",
                             std::string(QUILLORA_SOURCE_DIR) + "/nanotest"});
  QuilloraProcess program(work.path(), logs.file("out"),
                          QuilloraProcess::Command{words}, c.addressSpace);
  ASSERT_EQ(program.wait(seconds(60)), 0)
      << program.output() << program.errorOutput();

  const std::vector<std::string> expected =
      c.line.empty() ? std::vector<std::string>{}
                     : std::vector<std::string>{c.line};
  EXPECT_EQ(hallLines(program.errorOutput()), expected)
      << program.errorOutput();
  EXPECT_EQ(treeOf(outside.path()), outsideBefore);
  if (c.check != nullptr) {
    c.check(hall, outside.path());
  } else {
    // Turned off: the hall is as it was.
    EXPECT_EQ(treeOf(hall), hallBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Halls, HallHostileTest,
                         ::testing::ValuesIn(allCases()),
                         [](const auto& test) { return test.param.name; });

// Two runs on one hall from two working folders: the first keeps the log,
// the second is told so in one line and adds no rows, and the log's count of
// fights never goes back.
TEST(HallHostileTest, TheSecondRunOnOneHallAddsNoRows) {
  TempDir shared;
  TempDir first;
  TempDir second;
  TempDir logs;
  for (const TempDir* dir : {&first, &second}) {
    writeSettings(
        dir->path(),
        {"xsize 6", "ysize 5", "displaysoup no", "benchrounds 20",
         "benchdir " + std::string(QUILLORA_SOURCE_DIR) + "/nanotest"});
  }
  const std::string hall = shared.file("hall");
  const std::string nanotest = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  QuilloraProcess running(
      first.path(), logs.file("first"),
      std::vector<std::string>{"--hall", hall, "--hall-bench", nanotest});
  ASSERT_TRUE(running.waitForOutput("Gen:", seconds(30))) << running.output();
  QuilloraProcess other(
      second.path(), logs.file("second"),
      std::vector<std::string>{"--hall", hall, "--fights", "40", "--hall-bench",
                               nanotest});
  EXPECT_EQ(other.wait(seconds(60)), 0) << other.output();
  fs::remove(first.file("DeleteMe"));
  EXPECT_EQ(running.wait(seconds(60)), 0) << running.output();

  EXPECT_EQ(hallLines(other.errorOutput()),
            std::vector<std::string>{
                "Hall of fame: " + hall +
                "/progress.csv is kept by another run; this run adds no rows "
                "to it"});
  const std::vector<ProgressRow> rows = readProgress(hall);
  ASSERT_FALSE(rows.empty());
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_GE(rows[i].fights, rows[i - 1].fights) << i;
  }
  // The second still keeps the hall and prints its own progress line.
  EXPECT_NE(other.errorOutput().find("\nhall "), std::string::npos)
      << other.errorOutput();
}

}  // namespace
}  // namespace quillora
