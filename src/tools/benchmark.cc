#include "tools/benchmark.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/text_file.h"
#include "battle/command_lines.h"
#include "battle/process_battle_set.h"
#include "battle/shell_battle_launcher.h"
#include "platform/interrupts.h"
#include "soup/cell_naming.h"
#include "soup/warrior_header_reader.h"
#include "tools/bench_opponents.h"
#include "tools/bench_report.h"
#include "tools/cell_tools.h"
#include "tools/key_waits.h"

namespace quillora {
namespace {

constexpr std::string_view kNoScores = "No scores, check test directory ";

// Writes the listing file: one opponent path per line.
void writeListing(const std::string& listingFile,
                  const std::vector<std::string>& opponents) {
  std::string listing;
  for (const std::string& opponent : opponents) {
    listing += opponent;
    listing += kLineEnd;
  }
  createNewTextFile(listingFile, listing);
}

// Fights the warrior against every opponent of the listing file, one at a
// time, each battle's output appended to outputFile (by the shell's runs
// themselves, as their command line says). Stops early on ctrl-c. A battle
// whose shell did not start is a FileError; one that hung past the time
// limit adds nothing.
void runBattles(Console& console, ProcessBattleSet& battles,
                const std::string& warriorPath, const std::string& listingFile,
                const std::string& outputFile, bool shellAppends) {
  std::string listing;
  if (!readTextFile(listingFile, listing)) {
    throw FileError{listingFile, whyUnreadable(listingFile)};
  }
  LineCursor lines(listing);
  std::string_view opponent;
  while (interruptCount() == 0 && lines.next(opponent)) {
    console.print(warriorPath + " vs " + std::string(opponent), true);
    battles.startBenchmark(0, warriorPath, std::string(opponent));
    const std::optional<FinishedBattle> done = battles.waitForFinished();
    if (!done) break;
    if (!done->benchmarkOutput) {
      if (done->failure.timedOut) continue;
      throw FileError{};
    }
    if (!shellAppends) appendTextFile(outputFile, *done->benchmarkOutput);
  }
}

// Returns true iff path now holds exactly content. Like every temporary
// file of the benchmark, it is made new, never written through a link.
bool tryWriteFile(const std::string& path, std::string_view content) {
  try {
    createNewTextFile(path, content);
  } catch (const FileError&) {
    return false;
  }
  return true;
}

// Writes the report of the battles in outputFile into reportFile. Returns
// false iff the report is abandoned.
bool writeReport(const std::string& outputFile, const std::string& reportFile,
                 std::string_view warriorName, const Settings& s) {
  std::string output;
  if (!readTextFile(outputFile, output)) return false;
  const std::optional<std::string> report = buildBenchReport(
      output, warriorName, s.benchrounds,
      benchAgainstLine(s.benchdir, s.benchmask, s.benchrounds));
  return report && tryWriteFile(reportFile, *report);
}

void abandonReport(Console& console) {
  console.print(kNoScores);
  // Keys typed during the battles go first, so that they do not end the wait before the message is
  // read.
  discardPendingKeys(console);
  waitForKey(console);
}

void deleteOrFail(const std::string& path) {
  if (!deleteFile(path)) throw fileErrorFromErrno(path);
}

}  // namespace

bool benchmarkCell(const ProgramContext& ctx, CellPos cursor, Console& console,
                   Shell& shell, const BattlePath& path) {
  if (readWarriorHeader(ctx, cursor.x, cursor.y).length == 0) {
    return false;
  }
  benchmarkFile(ctx, console, shell, path, cellPath(ctx, cursor.x, cursor.y));
  return true;
}

void benchmarkFile(const ProgramContext& ctx, Console& console, Shell& shell,
                   const BattlePath& path, const std::string& warriorPath) {
  const Settings& s = ctx.settings;
  if (!s.benchprog.empty()) {
    console.clear();
    TerminalHandover handover(console);
    if (!shell.run(externalBenchmarkCommandLine(s.benchprog, warriorPath))) {
      throw FileError{};
    }
    return;
  }

  console.clear();
  console.print("", true);
  console.print("Testing redcode... (don't press any keys)", true);
  const std::string listingFile = s.tempbase + ".dir";
  const ShellWorkFiles files = programWorkFiles(ctx);
  const std::string& outputFile = files.benchFile;
  const std::string reportFile = s.tempbase + ".rep";
  writeListing(listingFile,
               listBenchOpponents(benchDirectory(s.benchdir, ctx.dataDirs),
                                  s.benchmask));
  createNewTextFile(outputFile, "");
  {
    const std::unique_ptr<BattleLauncher> launcher =
        launcherOn(path, ctx, shell, files);
    ProcessBattleSet battles(s, *launcher, path.limits);
    runBattles(console, battles, warriorPath, listingFile, outputFile,
               !path.resident);
  }
  deleteOrFail(listingFile);

  std::string warriorText;
  if (!readTextFile(warriorPath, warriorText)) {
    throw FileError{warriorPath, whyUnreadable(warriorPath)};
  }
  const std::string warriorName = benchWarriorName(warriorText);

  if (!writeReport(outputFile, reportFile, warriorName, s)) {
    abandonReport(console);
    return;
  }
  deleteOrFail(outputFile);
  listFile(ctx, console, shell, reportFile);
  deleteOrFail(reportFile);
}

std::optional<float> measureBenchmark(const Settings& settings, Shell& shell,
                                      const std::string& warriorPath,
                                      const std::string& outputFile) {
  if (!tryWriteFile(outputFile, "")) return std::nullopt;
  ProgramContext ctx;
  ctx.settings = settings;
  bool ran = true;
  {
    ShellBattleLauncher launcher(ctx, shell, {"", outputFile});
    ProcessBattleSet battles(settings, launcher, battleTimeLimits(settings, 0));
    for (const std::string& opponent :
         listBenchOpponents(settings.benchdir, settings.benchmask)) {
      battles.startBenchmark(0, warriorPath, opponent);
      const std::optional<FinishedBattle> done = battles.waitForFinished();
      ran = done && done->benchmarkOutput;
      if (!ran) break;
    }
  }
  std::string output;
  const bool read = readTextFile(outputFile, output);
  deleteFile(outputFile);
  std::string warriorText;
  if (!ran || !read || !readTextFile(warriorPath, warriorText)) {
    return std::nullopt;
  }
  const std::optional<BenchResult> result = buildBenchResult(
      output, benchWarriorName(warriorText), settings.benchrounds);
  if (!result) return std::nullopt;
  return result->adjustedScore;
}

}  // namespace quillora
