// The broad benchmark set shipped in nanozoo/: at least 150 warriors, the
// thirteen of nanotest/ among them, each a program of its own that the real
// pmars loads and fights with the default benchmark options; no family of
// near-copies fills it; it says what it was bred for and how strong each
// member is.

#include <gtest/gtest.h>
#include <stdio.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "hall/hall_yardstick.h"
#include "platform/shell.h"
#include "settings/program_context.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLeastMembers = 150;
constexpr int kPerPattern = 2;
constexpr int kPerSpecies = 3;
constexpr const char* kLoadOptions = "-s 80 -p 80 -c 800 -l 5 -d 5";

const std::string kZoo = std::string(QUILLORA_SOURCE_DIR) + "/nanozoo";
const std::string kNanotest = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";

std::vector<std::string> members(const std::string& dir) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".red") {
      paths.push_back(entry.path().string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The standard output and exit status of a command line.
std::pair<std::string, int> runCommand(const std::string& line) {
  FILE* out = ::popen((line + " 2>&1").c_str(), "r");
  std::string text;
  if (out == nullptr) return {"", -1};
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, n);
  return {text, ::pclose(out)};
}

// A member as pmars loads it: its instruction lines as pmars lists them
// (numbers reduced modulo the core), with the start marked.
struct Loaded {
  int status = -1;
  std::vector<std::string> instructions;
  std::string pattern;  // the instructions without their numbers
};

Loaded load(const std::string& path) {
  const auto [text, status] =
      runCommand(std::string("pmars -r 0 ") + kLoadOptions + " " +
                 quoteShellArgument(path));
  Loaded loaded;
  loaded.status = status;
  static const std::regex line(
      R"(^(\w*)\s+([A-Z]{3}\.[A-Z]{1,2})\s+(\S)\s*(-?\d+),\s*(\S)\s*(-?\d+)\s*$)");
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string one = text.substr(at, end - at);
    at = end + 1;
    std::smatch m;
    if (!std::regex_match(one, m, line)) continue;
    loaded.instructions.push_back(m[1].str() + " " + m[2].str() + " " +
                                  m[3].str() + m[4].str() + "," + m[5].str() +
                                  m[6].str());
    loaded.pattern += m[2].str() + m[3].str() + m[5].str() + " ";
  }
  return loaded;
}

TEST(NanozooSet, HoldsTheThirteenAndAtLeast150WarriorsForTheDefaultCore) {
  const std::vector<std::string> zoo = members(kZoo);
  EXPECT_GE(zoo.size(), kLeastMembers);
  for (const std::string& hand : members(kNanotest)) {
    const std::string name = fs::path(hand).filename().string();
    EXPECT_EQ(slurp(kZoo + "/" + name), slurp(hand)) << name;
  }
  ProgramContext ctx;
  ctx.settings.maxpmlen = 5;
  EXPECT_TRUE(bredForSettings(slurp(kZoo + "/bred-for.txt"), ctx.settings));
  // Its members' own scores are all there, for the default benchmark.
  const HallYardstick yardstick = chooseHallYardstick(ctx, kZoo);
  EXPECT_EQ(yardstick.note, "");
  EXPECT_EQ(yardstick.opponents.size(), zoo.size());
  EXPECT_EQ(yardstick.memberScores.size(), zoo.size());
  EXPECT_EQ(yardstick.standing(0),
            "better than 0 of " + std::to_string(zoo.size()) + " set members");
  EXPECT_EQ(
      yardstick.standing(301).rfind(
          "better than all " + std::to_string(zoo.size()) + " set members, ",
          0),
      0u);
}

TEST(NanozooSet, EveryMemberLoadsAsADistinctProgramAndFights) {
  std::map<std::vector<std::string>, std::string> programs;
  for (const std::string& path : members(kZoo)) {
    SCOPED_TRACE(path);
    const Loaded loaded = load(path);
    EXPECT_EQ(loaded.status, 0);
    EXPECT_GE(loaded.instructions.size(), 1u);
    EXPECT_LE(loaded.instructions.size(), 5u);
    const auto [other, fresh] = programs.emplace(loaded.instructions, path);
    EXPECT_TRUE(fresh) << "the same program as " << other->second;

    const auto [battle, status] =
        runCommand("pmars -b -f " + std::string(kLoadOptions) + " -r 10 " +
                   quoteShellArgument(path) + " " +
                   quoteShellArgument(kNanotest) + "/imp.red");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::regex_search(
        battle,
        std::regex(R"( scores \d+\n.* scores \d+\nResults: \d+ \d+ \d+)")))
        << battle;
  }
}

TEST(NanozooSet, NoPatternOrSpeciesFillsIt) {
  std::map<std::string, int> patterns;
  std::map<std::string, int> species;
  static const std::regex zooLine(R"(;zoo run (\d+) species (\S+) pattern )");
  for (const std::string& path : members(kZoo)) {
    const std::string text = slurp(path);
    std::smatch m;
    if (!std::regex_search(text, m, zooLine)) continue;  // hand-written
    ++patterns[load(path).pattern];
    ++species["run " + m[1].str() + " species " + m[2].str()];
  }
  EXPECT_GE(patterns.size(), 50u) << "a variety of instruction patterns";
  for (const auto& [pattern, n] : patterns) {
    EXPECT_LE(n, kPerPattern) << pattern;
  }
  for (const auto& [name, n] : species) EXPECT_LE(n, kPerSpecies) << name;
}

}  // namespace
}  // namespace quillora
