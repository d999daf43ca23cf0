// The program installed with `cmake --install` into a prefix of its own:
// quillora lands in bin/, the benchmark set in share/quillora/nanotest, and
// B with the default settings finds that set from a folder far from the
// repository.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/shell.h"
#include "testing/temp_dir.h"
#include "testing/tmux_session.h"

namespace quillora {
namespace {

// A soup cell file whose one instruction copies itself to the next address. Its ";name" is what
// the benchmark report must show.
std::string imp() {
  return ";redcode\r\n;name Test Imp\r\n;author anonymous\r\n;strategy "
         "Evolved by Quillora 1.1a\r\n;origin 01_01.red\r\n;parent random\r\n"
         ";generation 0\r\n;assert 1\r\nmov.i  $    0 , $    1\r\nend 0\r\n"
         ";species 01_01.red\r\n";
}

// Installs the build into one temporary folder and runs it from another, so that nothing in the
// working folder can supply the benchmark set.
TEST(InstallTest, BenchmarkFromAnyFolderFindsTheInstalledSet) {
  TempDir prefix;
  // cmake --install takes the build tree, which is the folder the tested binary lies in.
  const std::string buildDir =
      std::filesystem::path(QUILLORA_BINARY).parent_path().string();
  // Both output streams go to a log inside the prefix, which is printed if the command fails.
  const std::string install = "cmake --install " +
                              quoteShellArgument(buildDir) + " --prefix " +
                              quoteShellArgument(prefix.path()) + " > " +
                              quoteShellArgument(prefix.file("log")) + " 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << slurp(prefix.file("log"));
  const std::filesystem::path installed =
      std::filesystem::path(prefix.path()) / "bin" / "quillora";
  ASSERT_TRUE(std::filesystem::is_regular_file(installed));
  // Walks the set in the source tree and compares each file with its installed copy. The count
  // keeps a nearly empty source folder from passing with little compared.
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
  // The warrior is in place before the program starts, so the benchmark has a cell to measure.
  std::filesystem::create_directory(work.file("soup"));
  spit(work.file("soup/01_01.red"), imp());
  // The prefix's bin comes first in PATH, so the bare name runs the installed program. The sleep
  // keeps the session open after the program ends, so that a failure can still show the last
  // screen.
  TmuxSession session("cd " + quoteShellArgument(work.path()) +
                      " && PATH=" + quoteShellArgument(prefix.path() + "/bin") +
                      ":$PATH quillora; exec sleep 600");
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("(B) bench")) << session.lastScreen();
  session.sendKey("b");
  ASSERT_TRUE(session.waitForText("Adjusted Score:")) << session.lastScreen();
  // Taken once, so all the checks below read the same screen.
  const std::string report = session.lastScreen();
  EXPECT_NE(report.find("Performance of Test Imp"), std::string::npos)
      << report;
  // The line break ties each name to the start of a row, and the blank after it keeps a longer
  // name from matching.
  for (const char* row : {"\nPebble ", "\nFang ", "\nPapyrus "}) {
    EXPECT_NE(report.find(row), std::string::npos) << row << report;
  }
  session.sendKey("Space");
  // The menu must be back before q is sent, or the key would go to the report.
  EXPECT_TRUE(session.waitForText("(B) bench")) << session.lastScreen();
  session.sendKey("q");
}

}  // namespace
}  // namespace quillora
