// The installed pmars as the oracle of the built-in simulator: runs it by
// direct exec (several at once where a test has many battles), writes
// warriors for it, and compares its -b output with the built-in's on the
// same warriors and options.
#pragma once

#include <string>
#include <vector>

#include "mars/battle_options.h"
#include "mars/redcode.h"

namespace quillora {

inline constexpr const char* kInstalledPmars = "/usr/local/bin/pmars";

struct PmarsRun {
  std::string output;   // standard output; standard error is dropped
  int exitStatus = -1;  // -1: it did not exit normally
};

// Runs pmars with these arguments (no program name).
PmarsRun runPmars(const std::vector<std::string>& args);
// Runs every command, `threads` at a time; the runs in the commands' order.
std::vector<PmarsRun> runPmarsAll(
    const std::vector<std::vector<std::string>>& commands, int threads = 2);

// pmars's arguments for a -b battle of these options between two files.
std::vector<std::string> pmarsArguments(const mars::BattleOptions& options,
                                        const std::string& first,
                                        const std::string& second);

// One battle to compare: its options and warriors (written to files by
// writeWarriors before pmars fights them).
struct DifferentialCase {
  mars::BattleOptions options;
  mars::Warrior first;
  mars::Warrior second;
  std::string firstFile;
  std::string secondFile;
};

// Writes each case's warriors as Redcode into dir (as case<i>a.red and
// case<i>b.red) and fills in their files.
void writeWarriors(std::vector<DifferentialCase>& cases,
                   const std::string& dir);

// Fights every case in pmars and in the built-in; returns one line for each
// case whose output differs (both outputs and the warriors' code), none when
// all agree.
std::vector<std::string> differencesFromPmars(
    const std::vector<DifferentialCase>& cases, int threads = 2);

// The loaded warriors of these Redcode files as pmars lists them, fought at
// these options (pmars run once, without -b).
std::vector<mars::Warrior> pmarsLoaded(const mars::BattleOptions& options,
                                       const std::string& first,
                                       const std::string& second);

}  // namespace quillora
