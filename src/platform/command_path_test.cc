/*
 * Checks the lookup against real files in a temporary folder, then against the installed pmars.
 */
#include "platform/command_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "testing/temp_dir.h"

namespace quillora {
namespace {

TEST(CommandPath, FindsTheFirstExecutableFileAsTheShellDoes) {
  TempDir dir;
  for (const char* sub : {"a", "b", "c"}) {
    ASSERT_EQ(::mkdir(dir.file(sub).c_str(), 0755), 0);
  }
  // Two decoys precede the match: a file without execute permission, then a directory, whose mode
  // 0755 alone would satisfy access.
  spit(dir.file("a/tool"), "not executable");
  ::mkdir(dir.file("b/tool").c_str(), 0755);  // a directory
  spit(dir.file("c/tool"), "#!/bin/sh\n");
  ::chmod(dir.file("c/tool").c_str(), 0755);
  const std::string path =
      dir.file("a") + ":" + dir.file("b") + ":" + dir.file("c");

  EXPECT_EQ(findCommand("tool", path), dir.file("c/tool"));
  EXPECT_EQ(findCommand("missing", path), "");
  EXPECT_EQ(findCommand("", path), "");
  EXPECT_EQ(findCommand(dir.file("c/../c/tool"), ""), dir.file("c/tool"));
  // A slash rules out the search, so c/tool is not tried as a fallback.
  EXPECT_EQ(findCommand(dir.file("a/tool"), path), "");
}

TEST(CommandPath, TheSetUpFindsPmarsOnTheProgramsPath) {
  EXPECT_EQ(findCommand("pmars"), "/usr/local/bin/pmars");
}

}  // namespace
}  // namespace quillora
