// The program installed with `cmake --install` into a prefix of its own:
// quillora lands in bin/, the benchmark sets in share/quillora/nanotest and
// share/quillora/nanozoo; B with the default settings finds the first and
// the hall of fame the second from a folder far from the repository.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "platform/shell.h"
#include "testing/temp_dir.h"
#include "testing/tmux_session.h"

namespace quillora {
namespace {

std::string imp() {
  return ";redcode\r\n;name Test Imp\r\n;author anonymous\r\n;strategy "
         "Evolved by Quillora 1.1a\r\n;origin 01_01.red\r\n;parent random\r\n"
         ";generation 0\r\n;assert 1\r\nmov.i  $    0 , $    1\r\nend 0\r\n"
         ";species 01_01.red\r\n";
}

// Installs the build into prefix.
void installInto(const TempDir& prefix) {
  const std::string buildDir =
      std::filesystem::path(QUILLORA_BINARY).parent_path().string();
  const std::string install = "cmake --install " +
                              quoteShellArgument(buildDir) + " --prefix " +
                              quoteShellArgument(prefix.path()) + " > " +
                              quoteShellArgument(prefix.file("log")) + " 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << slurp(prefix.file("log"));
}

TEST(InstallTest, BenchmarkFromAnyFolderFindsTheInstalledSet) {
  TempDir prefix;
  installInto(prefix);
  const std::filesystem::path installed =
      std::filesystem::path(prefix.path()) / "bin" / "quillora";
  ASSERT_TRUE(std::filesystem::is_regular_file(installed));
  int shipped = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::string(QUILLORA_SOURCE_DIR) + "/nanotest")) {
    ++shipped;
    EXPECT_EQ(slurp(prefix.path() + "/share/quillora/nanotest/" +
                    entry.path().filename().string()),
              slurp(entry.path().string()))
        << entry.path();
  }
  EXPECT_GE(shipped, 12);

  // The default settings, written at the first start: benchdir nanotest.
  TempDir work;
  std::filesystem::create_directory(work.file("soup"));
  spit(work.file("soup/01_01.red"), imp());
  TmuxSession session("cd " + quoteShellArgument(work.path()) +
                      " && PATH=" + quoteShellArgument(prefix.path() + "/bin") +
                      ":$PATH quillora; exec sleep 600");
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("(B) bench")) << session.lastScreen();
  session.sendKey("b");
  ASSERT_TRUE(session.waitForText("Adjusted Score:")) << session.lastScreen();
  const std::string report = session.lastScreen();
  EXPECT_NE(report.find("Performance of Test Imp"), std::string::npos)
      << report;
  for (const char* row : {"\nPebble ", "\nFang ", "\nPapyrus "}) {
    EXPECT_NE(report.find(row), std::string::npos) << row << report;
  }
  session.sendKey("Space");
  EXPECT_TRUE(session.waitForText("(B) bench")) << session.lastScreen();
  session.sendKey("q");
}

TEST(InstallTest, TheHallFromAnyFolderMeasuresAgainstTheInstalledBroadSet) {
  TempDir prefix;
  installInto(prefix);
  int shipped = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::string(QUILLORA_SOURCE_DIR) + "/nanozoo")) {
    ++shipped;
    EXPECT_EQ(slurp(prefix.path() + "/share/quillora/nanozoo/" +
                    entry.path().filename().string()),
              slurp(entry.path().string()))
        << entry.path();
  }
  const int members = shipped - 3;  // README.md, bred-for.txt, scores.txt

  TempDir work;
  spit(work.file("quillora.ini"), "displaysoup no\r\n");
  const std::string run = "cd " + quoteShellArgument(work.path()) + " && " +
                          quoteShellArgument(prefix.path() + "/bin/quillora") +
                          " --seed 3 --fights 3000 > out 2> err";
  ASSERT_EQ(std::system(run.c_str()), 0) << slurp(work.file("err"));
  const std::string err = slurp(work.file("err"));
  EXPECT_EQ(err.find("Hall of fame measures against"), std::string::npos)
      << err;
  // The row at the end names the best and where it stands.
  EXPECT_TRUE(std::regex_search(
      err, std::regex("best [\\d.]+  hall/\\S+  better than \\d+ of " +
                      std::to_string(members) + " set members\n")))
      << err;
  int measured = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(work.file("hall"))) {
    const std::string text = slurp(entry.path().string());
    if (text.find(";hall score") == std::string::npos) continue;
    ++measured;
    EXPECT_NE(text.find(" against nanozoo (" + std::to_string(members) +
                        " warriors), 250 rounds"),
              std::string::npos)
        << text;
  }
  EXPECT_GT(measured, 0);
}

}  // namespace
}  // namespace quillora
