#include "control/report_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fake_clock.h"
#include "testing/fake_console.h"

namespace quillora {
namespace {

// Keeps each print as one write.
class WriteCountingConsole final : public FakeConsole {
 public:
  WriteCountingConsole() : FakeConsole(25, 80) {}
  void print(std::string_view text, bool lineEnd) override {
    writes.emplace_back(text);
    FakeConsole::print(text, lineEnd);
  }
  std::vector<std::string> writes;
};

void reportLines(ReportOutput& output, int lines) {
  for (int i = 0; i < lines; ++i) {
    ReportLine line(output);
    line.add("\n");
    line.add("01_01 vs 01_02");
    line.add(" ");
    line.add(std::to_string(i));
  }
}

TEST(ReportOutputTest, WithoutTheMapALineIsOneWriteOrOneRoundOfLinesIsOne) {
  struct Case {
    int jobs;
    std::vector<std::string> writes;
  };
  const Case cases[] = {
      {1,
       {"\n01_01 vs 01_02 0", "\n01_01 vs 01_02 1", "\n01_01 vs 01_02 2",
        "\n01_01 vs 01_02 3", "\n01_01 vs 01_02 4"}},
      // The last, short round goes out when the output ends.
      {2,
       {"\n01_01 vs 01_02 0\n01_01 vs 01_02 1",
        "\n01_01 vs 01_02 2\n01_01 vs 01_02 3", "\n01_01 vs 01_02 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jobs);
    WriteCountingConsole console;
    FakeClock clock;
    {
      ReportOutput output(console, clock, false, c.jobs);
      reportLines(output, 5);
    }
    EXPECT_EQ(console.writes, c.writes);
  }
}

// --quiet: nothing of the report goes out without the map, however many
// battles are in flight; with the map the status line is still drawn.
TEST(ReportOutputTest, QuietKeepsEveryLineBackWithoutTheMapOnly) {
  for (const int jobs : {1, 14}) {
    SCOPED_TRACE(jobs);
    WriteCountingConsole console;
    FakeClock clock;
    {
      ReportOutput output(console, clock, false, jobs, true);
      reportLines(output, 5);
      output.flush();
    }
    EXPECT_TRUE(console.writes.empty());
  }
  WriteCountingConsole console;
  FakeClock clock;
  ReportOutput output(console, clock, true, 1, true);
  reportLines(output, 1);
  EXPECT_EQ(console.transcript(), "\n01_01 vs 01_02 0");
}

TEST(ReportOutputTest, WithTheMapEachPieceIsDrawnAtOnce) {
  WriteCountingConsole console;
  FakeClock clock;
  ReportOutput output(console, clock, true, 8);
  {
    ReportLine line(output);
    line.add("01_01 vs 01_02");
    EXPECT_EQ(console.writes, std::vector<std::string>{"01_01 vs 01_02"});
  }
}

// A line cut short (a battle without a score, an error stop) is written
// as far as it goes before whatever the run writes next.
TEST(ReportOutputTest, WhatIsKeptBackIsWrittenWhenTheRunFlushesIt) {
  WriteCountingConsole console;
  FakeClock clock;
  ReportOutput output(console, clock, false, 14);
  reportLines(output, 2);
  EXPECT_TRUE(console.writes.empty());
  output.flush();
  console.print("A file error occured.", true);
  EXPECT_EQ(console.transcript(),
            "\n01_01 vs 01_02 0\n01_01 vs 01_02 1A file error occured.\n");
}

// A round of battles that is not complete goes out once 50 ms have passed
// since its first line was done, with the line that finds the time up.
TEST(ReportOutputTest, LinesKeptBackGoOutWhenTheBatchTimeIsUp) {
  WriteCountingConsole console;
  FakeClock clock;
  ReportOutput output(console, clock, false, 14);
  reportLines(output, 1);
  clock.advanceMicros(49'999);
  reportLines(output, 1);
  EXPECT_TRUE(console.writes.empty());
  clock.advanceMicros(1);
  reportLines(output, 1);
  EXPECT_EQ(console.writes,
            std::vector<std::string>{
                "\n01_01 vs 01_02 0\n01_01 vs 01_02 0\n01_01 vs 01_02 0"});
  // The next batch's time counts from its own first line.
  clock.advanceMicros(49'999);
  reportLines(output, 1);
  clock.advanceMicros(49'999);
  reportLines(output, 1);
  EXPECT_EQ(console.writes.size(), 1u);
  clock.advanceMicros(1);
  reportLines(output, 1);
  EXPECT_EQ(console.writes.size(), 2u);
}

}  // namespace
}  // namespace quillora
