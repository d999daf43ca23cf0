// Evolution runs of the real program, with the real simulator, over soup
// directories that hold what they should not: directories where cells
// belong, stale cells of a larger soup, temporary files left by a run that
// was killed. The run either evolves around them or ends with its error
// stop; it never damages what it does not own.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <thread>

#include "platform/deadline.h"
#include "platform/system_clock.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(RunHostileTest, CellsThatAreDirectoriesEndTheRunWithTheFileError) {
  TempDir work;
  TempDir logs;
  writeSettings(work.path(), {"xsize 3", "ysize 3", "displaysoup no"});
  fs::create_directory(work.file("soup"));
  for (const char* row : {"01", "02", "03"}) {
    for (const char* column : {"01", "02", "03"}) {
      const std::string cell =
          work.file("soup/" + std::string(row) + "_" + column + ".red");
      fs::create_directory(cell);
      spit(cell + "/kept.red", "kept\r\n");
    }
  }
  const auto soupBefore = treeOf(work.file("soup"));

  const ProgramRun run = runQuilloraIn(work.path(), logs.file("out"));
  // Under the message: the first cell chosen, and why it failed.
  const std::string start = kBannerOutput +
                            "Reading INI file... coresize=80\n"
                            "Delete the DeleteMe file to stop evolving.\n"
                            "A file error occured.\n";
  EXPECT_EQ(run.output.substr(0, start.size()), start);
  EXPECT_TRUE(std::regex_match(
      run.output.substr(start.size()),
      std::regex(R"(soup/0[1-3]_0[1-3]\.red: Is a directory\n)")))
      << run.output;
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(treeOf(work.file("soup")), soupBefore);
}

TEST(RunHostileTest, StaleCellsAndLeftOverTemporaryFilesDoNotEnterTheSoup) {
  TempDir work;
  TempDir logs;
  writeSettings(work.path(), {"xsize 4", "ysize 3", "displaysoup no",
                              "attraction yes", "crossmode 4"});
  const std::string soup = work.file("soup");
  fs::create_directory(soup);
  // Cells of an earlier soup of three-digit widths, one of them outside this
  // soup, all of them whole warriors that must stay as they are.
  const std::map<std::string, std::string> stale = {
      {"001_002.red",
       ";redcode\r\n;name 001_002.red\r\nmov.i  $    0 , $    1\r\n"
       "end 0\r\n;species 001_002.red\r\n"},
      {"002_002.red",
       ";redcode\r\n;name 002_002.red\r\ndat.f  $    0 , $    0\r\n"
       "end 0\r\n;species 002_002.red\r\n"},
      {"003_007.red",
       ";redcode\r\n;name 003_007.red\r\nspl.b  #    0 , <    1\r\n"
       "end 0\r\n;species 003_007.red\r\n"},
  };
  for (const auto& [name, text] : stale) spit(soup + "/" + name, text);
  for (const char* name : {"winner.tmp", "child.tmp", "random.tmp"}) {
    spit(soup + "/" + name, ";redcode\r\nhalf a warr");
  }

  QuilloraProcess program(work.path(), logs.file("out"));
  ASSERT_TRUE(program.started());
  SystemClock clock;
  const Deadline end(clock, seconds(120));
  while (reportText(program.output(), false).size() < 150 && !end.passed() &&
         program.running()) {
    std::this_thread::sleep_for(milliseconds(10));
  }
  fs::remove(work.file("DeleteMe"));
  EXPECT_EQ(program.wait(seconds(60)), 0) << program.output();

  int cells = 0;
  for (const auto& entry : fs::directory_iterator(soup)) {
    const std::string name = entry.path().filename().string();
    const std::string text = slurp(entry.path().string());
    if (stale.count(name) != 0) {
      EXPECT_EQ(text, stale.at(name)) << name;
      continue;
    }
    static const std::regex kCellName(R"(0[1-3]_0[1-4]\.red)");
    ASSERT_TRUE(std::regex_match(name, kCellName))
        << "left in the soup: " << name;
    EXPECT_EQ(warriorLayoutProblem(name, text, 5), "") << name << ":\n" << text;
    ++cells;
  }
  EXPECT_EQ(cells, 12);
}

}  // namespace
}  // namespace quillora
