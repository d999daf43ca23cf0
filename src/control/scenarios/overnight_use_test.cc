// The real program as an overnight user runs it: quiet, on every core it may
// use, stopped early when a simulator cannot be used, and afterwards the
// hall's best exported for a hill and runs drawn side by side.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "hall/hall_store.h"
#include "hall/progress_log.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

using std::chrono::seconds;

const std::string kStartLines =
    "Reading INI file... coresize=80\n"
    "Creating soup directory\n"
    "Delete the DeleteMe file to stop evolving.\n";

// A small soup whose hall measures against the shipped set.
void writeRunSettings(const TempDir& work) {
  writeSettings(work.path(),
                {"xsize 4", "ysize 3", "displaysoup no", "benchrounds 20",
                 "benchdir " + std::string(QUILLORA_SOURCE_DIR) + "/nanotest"});
}

int countReportLines(const std::string& output) {
  int lines = 0;
  for (const std::string& line : reportText(output, true)) {
    if (parseReportLine(line)) ++lines;
  }
  return lines;
}

// --quiet: standard output has no fight, standard error the hall's closing
// progress line and the run's summary. Without it the output is a report
// line per fight as before, and no summary.
TEST(OvernightProgramTest, AQuietRunPrintsNoFightAndTheDefaultIsUnchanged) {
  const std::regex progress(R"((^|\n)hall \d\d:\d\d:\d\d  fights 300  )");
  for (const bool quiet : {true, false}) {
    SCOPED_TRACE(quiet ? "quiet" : "default");
    TempDir work;
    TempDir logs;
    writeRunSettings(work);
    std::vector<std::string> options{"--fights", "300"};
    if (quiet) options.push_back("-q");
    QuilloraProcess program(work.path(), logs.file("out"), options);
    ASSERT_EQ(program.wait(seconds(120)), 0) << program.errorOutput();
    const std::string out = program.output();
    const std::string err = program.errorOutput();
    ASSERT_EQ(out.rfind(kBannerOutput + kStartLines, 0), 0u) << out;
    EXPECT_TRUE(std::regex_search(err, progress)) << err;
    if (quiet) {
      EXPECT_EQ(out, kBannerOutput + kStartLines + "\n");
      EXPECT_TRUE(std::regex_search(
          err, std::regex(
                   R"(\nRun ended: 300 fights in \d+ s, [\d.]+ fights/s\n$)")))
          << err;
    } else {
      EXPECT_EQ(countReportLines(out), 300) << out;
      // Each fight's line begins with its line end; the last is ended
      // when the program ends.
      EXPECT_EQ(reportText(out, true).size(), 301u);
      EXPECT_TRUE(out.ends_with("     \n")) << out;
      EXPECT_EQ(err.find("Run ended"), std::string::npos) << err;
    }
  }
}

// -j auto takes the cores this process may use: two under taskset, both for
// battles (the hall measures only part of the time on two cores).
TEST(OvernightProgramTest, AutoJobsUnderTasksetStartsTwo) {
  TempDir work;
  TempDir logs;
  writeRunSettings(work);
  QuilloraProcess program(work.path(), logs.file("out"),
                          QuilloraProcess::Command{
                              {"/usr/bin/taskset", "-c", "0,1", QUILLORA_BINARY,
                               "-j", "auto", "-q", "--fights", "100"}});
  ASSERT_EQ(program.wait(seconds(120)), 0) << program.errorOutput();
  EXPECT_EQ(program.output(),
            kBannerOutput + kStartLines +
                "-j auto: 2 battles in flight on 2 cores\n\n");
  // The limit ends the run as a deleted stop file does: the second battle
  // in flight may still be fought to its end.
  EXPECT_TRUE(std::regex_search(program.errorOutput(),
                                std::regex("Run ended: 10[01] fights")))
      << program.errorOutput();
}

// A simulator that cannot be found or does not answer like pmars stops the
// program before the pause and before it writes anything: the settings
// file is all there is, before and after.
TEST(OvernightProgramTest,
     ASimulatorThatCannotBeUsedEndsBeforeAnythingIsWritten) {
  const struct {
    const char* what;
    std::vector<std::string> settings;
    std::string told;
  } cases[] = {
      {"a missing pmars",
       {"displaysoup no", "pmars /nowhere/pmars"},
       "Cannot use the pmars command '/nowhere/pmars': the shell cannot find "
       "it.\n"},
      {"a pmars that is something else",
       {"displaysoup no", "pmars cat"},
       "Cannot use the pmars command 'cat': it does not answer like pmars: "
       "run without arguments, it printed nothing.\n"},
      {"a missing pmarsv with the map",
       {"pmarsv no-such-pmarsv"},
       "Cannot use the pmarsv command 'no-such-pmarsv': the shell cannot find "
       "it.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    TempDir logs;
    writeSettings(work.path(), c.settings);
    const auto before = treeOf(work.path());
    QuilloraProcess program(work.path(), logs.file("out"),
                            std::vector<std::string>{"-j", "4"});
    EXPECT_EQ(program.wait(seconds(30)), 1);
    EXPECT_EQ(program.output(),
              kBannerOutput + "Reading INI file... coresize=80\n");
    EXPECT_EQ(program.errorOutput(), c.told);
    EXPECT_EQ(treeOf(work.path()), before);
  }
}

HallCandidate hallWarrior(const std::string& key, float score) {
  return {";redcode\r\n;name Hall " + key +
              "\r\n;author anonymous\r\n;strategy Evolved by Quillora 1.1a\r\n"
              ";origin 01_02.red\r\n;parent random\r\n;generation 9\r\n"
              ";assert 1\r\nspl.b  #    2 , <   -3\r\n"
              "mov.i  $    0 , $    1\r\nend 1\r\n;species 01_02.red\r\n"
              ";wins 3\r\n;score 150.5\r\n",
          key,
          score,
          "nanotest/*.red, 250 rounds",
          1234,
          "2026-12-24T09:41:07",
          "01_02",
          9,
          "01_02.red"};
}

// --export writes the hall's N-th for a hill, with the author of the
// settings file; --plot of two folders draws one chart of both.
TEST(OvernightProgramTest, ExportAndPlotFromTheCommandLine) {
  TempDir work;
  TempDir logs;
  writeSettings(work.path(), {"authorline Jane Doe"});
  const HallStore store(work.file("hall"), 20);
  ASSERT_TRUE(store.prepare());
  ASSERT_EQ(store.enter(hallWarrior("00000000000a", 150.5f)),
            HallStore::Outcome::kEntered);
  const auto before = treeOf(work.path());

  QuilloraProcess exporting(
      work.path(), logs.file("export"),
      std::vector<std::string>{"--export", "1", "best.red"});
  ASSERT_EQ(exporting.wait(seconds(30)), 0) << exporting.output();
  EXPECT_TRUE(std::regex_match(
      exporting.output(),
      std::regex(
          R"(Exported [A-Z][a-z]{5} [A-Z][a-z]{5} \(score 150.5\) to best.red\n)")))
      << exporting.output();
  const std::string exported = slurp(work.file("best.red"));
  EXPECT_TRUE(exported.starts_with(";redcode-nano\n;name ")) << exported;
  EXPECT_NE(exported.find("\n;author Jane Doe\n"), std::string::npos);
  for (const char* soupLine : {";origin", ";parent", ";generation", ";species",
                               ";wins", ";score", ";hall"}) {
    EXPECT_EQ(exported.find(soupLine), std::string::npos) << soupLine;
  }
  EXPECT_TRUE(assemblesInPmars(work.file("best.red")));

  QuilloraProcess missing(work.path(), logs.file("missing"),
                          std::vector<std::string>{"--export", "2"});
  EXPECT_EQ(missing.wait(seconds(30)), 1);
  EXPECT_EQ(missing.output(),
            "The hall in hall/ holds 1 warrior: there is no 2nd.\n");

  for (const char* run : {"a", "b"}) {
    std::filesystem::create_directory(work.file(run));
    for (int minute = 1; minute <= 3; ++minute) {
      ProgressRow row;
      row.time = "2026-12-24T09:0" + std::to_string(minute) + ":00";
      row.elapsed = minute * 60;
      row.bestScore = 100.0f + minute * (run[0] == 'a' ? 10 : 20);
      ASSERT_TRUE(appendProgressRow(work.file(run), row));
    }
  }
  QuilloraProcess plotting(work.path(), logs.file("plot"),
                           std::vector<std::string>{"--plot", "a", "b"});
  ASSERT_EQ(plotting.wait(seconds(60)), 0) << plotting.output();
  EXPECT_EQ(plotting.output(), "Drew runs.png\n");
  EXPECT_EQ(slurp(work.file("runs.png")).substr(1, 3), "PNG");
  // Nothing else was made: no soup, no lock, no work files.
  auto after = treeOf(work.path());
  // (The test's own rows made the folders and their locks.)
  for (const char* made : {"best.red", "runs.png", "a", "a/progress.csv",
                           "a/.lock", "b", "b/progress.csv", "b/.lock"}) {
    after.erase(made);
  }
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace quillora
