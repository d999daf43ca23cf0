/*
 * Checks which battle commands may leave the shell. Each case puts a pmars setting into Settings,
 * takes the command built from it or one of its own, and asks serverBattleOptions for the options.
 * A case for the server must give the exact words after the program name, another one nullopt. The
 * last test checks how two warriors join such options.
 */
#include "battle/battle_route.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/command_lines.h"

namespace quillora {
namespace {

// The words that buildBattleCommand writes after the program name for the default settings with
// maxpmlen 5, in its order.
const std::vector<std::string> kDefaultOptions = {
    "-b", "-s",  "80", "-p", "80", "-c", "800",
    "-r", "100", "-l", "5",  "-d", "5"};

struct RouteCase {
  const char* name;
  std::string pmars;  // the setting
  bool doublefixed;
  std::string pmarsPath;  // where the shell finds it
  bool ownCommand;        // battlecmd other than the built-in layout
  bool toServer;
};

// A case is listed by its name, not by its bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class BattleRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(BattleRoute, OnlyTheOrdinaryCommandOfTheSetUpSimulatorGoesToTheServer) {
  const RouteCase& c = GetParam();
  Settings settings;
  settings.pmars = c.pmars;
  settings.doublefixed = c.doublefixed ? 1 : 0;
  settings.maxpmlen = 5;  // as validation leaves it
  // The own command differs from the built-in one only by a second space at its end: the layout
  // has to match to the byte, even where the shell would see the same words.
  const std::string battlecmd =
      c.ownCommand ? c.pmars + " -b -s 80 -p 80 -c 800 -r 100 -l 5 -d 5  "
                   : buildBattleCommand(settings);

  const std::optional<std::vector<std::string>> options =
      serverBattleOptions(settings, battlecmd, c.pmarsPath);

  ASSERT_EQ(options.has_value(), c.toServer);
  if (!c.toServer) return;
  std::vector<std::string> expected = kDefaultOptions;
  // buildBattleCommand writes -f last, after "-d 5".
  if (c.doublefixed) expected.push_back("-f");
  EXPECT_EQ(*options, expected);
}

// From OwnOptions to Redirected the command still has the built-in layout; they take the shell
// because the setting is not one plain word.
INSTANTIATE_TEST_SUITE_P(
    Settings, BattleRoute,
    ::testing::Values(
        RouteCase{"Default", "pmars", false, kSetUpSimulator, false, true},
        RouteCase{"DoubleFixed", "pmars", true, kSetUpSimulator, false, true},
        RouteCase{"FullPath", kSetUpSimulator, false, kSetUpSimulator, false,
                  true},
        RouteCase{"OtherPmarsOnThePath", "pmars", false, "/usr/games/pmars",
                  false, false},
        RouteCase{"NotFound", "pmars", false, "", false, false},
        RouteCase{"OwnOptions", "pmars -F 3", false, kSetUpSimulator, false,
                  false},
        RouteCase{"Wrapper", "nice pmars", false, kSetUpSimulator, false,
                  false},
        RouteCase{"Quoted", "'pmars'", false, kSetUpSimulator, false, false},
        RouteCase{"Redirected", "pmars>x", false, kSetUpSimulator, false,
                  false},
        RouteCase{"Empty", "", false, kSetUpSimulator, false, false},
        RouteCase{"CommandNotTheBuiltInLayout", "pmars", false, kSetUpSimulator,
                  true, false}),
    [](const auto& test) { return std::string(test.param.name); });

// No shell reads these arguments, so quotes would become part of the file name.
TEST(BattleRouteArguments, TheWarriorsFollowTheOptionsUnquoted) {
  EXPECT_EQ(
      serverBattleArguments({"-b", "-f"}, "soup/01_02.red", "it's.red"),
      (std::vector<std::string>{"-b", "-f", "soup/01_02.red", "it's.red"}));
}

}  // namespace
}  // namespace quillora
