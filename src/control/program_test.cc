// The start of the real program, run as a child process in a directory of
// its own with standard input and output not a terminal.
#include "control/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "settings/settings.h"
#include "settings/settings_file.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

using std::chrono::seconds;

// Uses two folders: the program runs in work_, and its output goes to logs_, so that the output
// file never shows up when the tree of work_ is compared.
class ProgramStartTest : public ::testing::Test {
 protected:
  std::string work() const { return work_.path(); }
  std::string output() const { return logs_.file("out.txt"); }

  TempDir work_;
  TempDir logs_;
};

TEST_F(ProgramStartTest, FirstStartWritesTheDefaultFileTheSecondReadsIt) {
  // The stop file ends both starts right after the set-up.
  spit(work_.file("DeleteMe"), "");
  // The expected lines also fix the order: the settings file and the soup folder are made before
  // the stop file is noticed.
  const ProgramRun first = runQuilloraIn(work(), output());
  EXPECT_EQ(first.output, kBannerOutput +
                              "Creating default INI file (coresize=80)\n"
                              "Creating soup directory\n"
                              "DeleteMe exists, not running.\n" +
                              kLeftOverStopFileHint + "\n");
  EXPECT_NE(first.status, 0);
  EXPECT_EQ(slurp(work_.file("quillora.ini")),
            defaultSettingsFileText(Settings{}));

  // The same folder again: both "Creating" lines are gone, as the first start left the file and
  // the soup behind.
  const ProgramRun second = runQuilloraIn(work(), output());
  EXPECT_EQ(second.output, kBannerOutput +
                               "Reading INI file... coresize=80\n"
                               "DeleteMe exists, not running.\n" +
                               kLeftOverStopFileHint + "\n");
  EXPECT_NE(second.status, 0);
}

TEST_F(ProgramStartTest, FaultySettingsAreAllReportedAndNothingIsCreated) {
  // Six of these eight settings are faults. The other two, xsize 78 and the capital -V in vparms,
  // bring only a note. The modifiers are four characters as written but are reported as five, with
  // a blank at the end, and five is not a multiple of three.
  writeSettings(work(), {"coresize 30", "rounds 0", "xsize 78", "colormethod 3",
                         "vparms -V 564", "modifiers i  x", "deletechance 2",
                         "crossmode 5"});
  // Taken after the settings are written, so the file itself belongs to the state that must not
  // change.
  const auto before = treeOf(work());
  const ProgramRun run = runQuilloraIn(work(), output());
  EXPECT_EQ(run.output, kBannerOutput +
                            "Reading INI file... coresize=30\n"
                            "Bad coresize\n"
                            "  coresize 30: allowed is a whole number from 40 "
                            "to 8192\n"
                            "Bad rounds\n"
                            "  rounds 0: allowed is a whole number from 1 to "
                            "1666\n"
                            "Note: size exceeds screen\n"
                            "Bad colormethod\n"
                            "  colormethod 3: allowed is 0, 1 or 2\n"
                            "Note: no -v in vparms specified\n"
                            "Bad modifier string(s)\n"
                            "  modifiers \"i  x \" has 5 characters: allowed "
                            "is a length of 3, 6, 9, ...\n"
                            "Bad deletechance\n"
                            "  deletechance 2: allowed is a number from 0 to "
                            "1\n"
                            "Bad crossmode\n"
                            "  crossmode 5: allowed is a whole number from 0 "
                            "to 4\n"
                            "Can't continue, fix INI file or remove to "
                            "recreate.\n");
  EXPECT_NE(run.status, 0);
  // Holds because validation ends the start ahead of the set-up: no soup folder and no stop file
  // appear.
  EXPECT_EQ(treeOf(work()), before);
}

TEST_F(ProgramStartTest, APresentStopFileRefusesTheStartAndTouchesNothing) {
  writeSettings(work(), {"xsize 5", "ysize 4"});
  std::filesystem::create_directory(work_.file("soup"));
  // One warrior for a grid of 5 x 4 = 20 cells: a start that went on to fill the soup would add
  // files, and one that rewrote this cell would change its text.
  spit(work_.file("soup/01_01.red"), "a warrior\r\n");
  spit(work_.file("DeleteMe"), "Delete this file to stop Quillora\r\n");
  const auto before = treeOf(work());
  const ProgramRun run = runQuilloraIn(work(), output());
  // The map is on by default and the output is no terminal, yet only the stop file is reported: it
  // is tested before the terminal is.
  EXPECT_EQ(run.output, kBannerOutput +
                            "Reading INI file... coresize=80\n"
                            "DeleteMe exists, not running.\n" +
                            kLeftOverStopFileHint + "\n");
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(treeOf(work()), before);
}

TEST_F(ProgramStartTest,
       ASecondCopyInTheSameDirectoryRefusesAndTouchesNothing) {
  // The child has no terminal, so with the map shown the first copy would refuse to start and
  // never reach its pause.
  writeSettings(work(), {"xsize 5", "ysize 4", "displaysoup no"});
  QuilloraProcess first(work(), output());
  // The first copy holds the directory during its pause.
  ASSERT_TRUE(first.waitForOutput("to stop evolving.\n", seconds(30)));
  // Taken when the first copy has finished its set-up, so a difference later can only come from
  // the second copy or from the run.
  const auto before = treeOf(work());
  // Writes to a file of its own, as the first copy still has the other one open.
  const ProgramRun second = runQuilloraIn(work(), logs_.file("second.txt"));
  // No line about the INI file is expected: the lock is tried before the settings are read.
  EXPECT_EQ(second.output,
            kBannerOutput +
                "Quillora is already running in this directory, not "
                "running.\n");
  EXPECT_NE(second.status, 0);
  EXPECT_EQ(treeOf(work()), before);

  // A ctrl-c in the pause ends the first copy before its run begins.
  ASSERT_TRUE(first.running()) << first.output();
  // The signal has to arrive before the pause is over; the check above makes sure that the process
  // has not ended already. 130 is 128 plus 2, the number of SIGINT.
  first.signal(SIGINT);
  EXPECT_EQ(first.wait(seconds(30)), 130);
  EXPECT_EQ(treeOf(work()), before);
}

TEST_F(ProgramStartTest, AnErrorStopPrintsItsMessageOnALineOfItsOwn) {
  // The first win cannot be recorded: the error stop comes in the middle of
  // the first report line.
  writeSettings(work(), {"xsize 4", "ysize 3", "displaysoup no"});
  // A folder stands where the winner's file is to be written. Opening it for writing fails for any
  // user, root included, which a read-only file would not ensure.
  std::filesystem::create_directories(work_.file("soup/winner.tmp"));
  const ProgramRun run = runQuilloraIn(work(), output());
  EXPECT_EQ(run.status, 1);
  // Matches a report such as "01_02 vs 01_03:", eight characters of digits and blanks, then
  // "01_02-->01_03", where the line breaks off. The message must follow on a new line and be the
  // last output, which the final $ checks.
  const std::regex kEnd(
      R"(to stop evolving\.\n\n\d\d_\d\d vs \d\d_\d\d:[ \d]{8}  \d\d_\d\d-->\d\d_\d\d\nA file error occured\.\nsoup/winner\.tmp: Is a directory\n$)");
  EXPECT_TRUE(std::regex_search(run.output, kEnd)) << run.output;
}

}  // namespace
}  // namespace quillora
