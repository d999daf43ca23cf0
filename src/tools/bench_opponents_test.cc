/*
 * Checks the opponent listing and the folder lookup against real files in temporary folders. The
 * listing tests build a folder, glob it and compare whole paths, order included. The lookup test
 * changes the working folder, because a relative name is tried there before the data folders.
 */
#include "tools/bench_opponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace quillora {
namespace {

TEST(BenchOpponentsTest, RegularFilesMatchingTheMaskInByteOrder) {
  TempDir dir;
  for (const char* name : {"b.red", "a.red", "with blank.red", "C.red",
                           "it's $HOME.red", "notes.txt", ".hidden.red"}) {
    spit(dir.file(name), "x");
  }
  // Three more names that match "*.red": the folder and the dangling link must be dropped, the
  // link to a.red must stay.
  std::filesystem::create_directory(dir.file("folder.red"));
  std::filesystem::create_symlink(dir.file("a.red"), dir.file("link.red"));
  std::filesystem::create_symlink(dir.file("gone"), dir.file("dangling.red"));
  const std::string d = dir.path() + "/";
  // Byte order puts "C" before "a". The file .hidden.red is absent because a wildcard does not
  // match a leading dot.
  EXPECT_EQ(listBenchOpponents(dir.path(), "*.red"),
            (std::vector<std::string>{d + "C.red", d + "a.red", d + "b.red",
                                      d + "it's $HOME.red", d + "link.red",
                                      d + "with blank.red"}));
  EXPECT_EQ(listBenchOpponents(dir.path(), "?.red"),
            (std::vector<std::string>{d + "C.red", d + "a.red", d + "b.red"}));
  EXPECT_EQ(listBenchOpponents(dir.path(), "notes.txt"),
            (std::vector<std::string>{d + "notes.txt"}));
}

TEST(BenchOpponentsTest, NothingToFight) {
  TempDir dir;
  spit(dir.file("a.red"), "x");
  EXPECT_TRUE(listBenchOpponents(dir.path(), "*.cw").empty());
  EXPECT_TRUE(listBenchOpponents(dir.file("missing"), "*.red").empty());
  // Here a plain file stands where the directory should be, so no path below it can match.
  EXPECT_TRUE(listBenchOpponents(dir.file("a.red"), "*.red").empty());
}

TEST(BenchOpponentsTest, ADirectoryWithBlanksAndWildcardsOfItsOwn) {
  TempDir dir;
  const std::string bench = dir.file("bench set [1]");
  std::filesystem::create_directory(bench);
  spit(bench + "/imp.red", "x");
  // The directory is part of the pattern, as it was in "ls -1 dir/mask":
  // its brackets are a wildcard that names "bench set 1".
  EXPECT_TRUE(listBenchOpponents(bench, "*.red").empty());
  std::filesystem::create_directory(dir.file("bench set 1"));
  spit(dir.file("bench set 1/imp.red"), "x");
  EXPECT_EQ(listBenchOpponents(bench, "*.red"),
            (std::vector<std::string>{dir.file("bench set 1/imp.red")}));
}

// The shipped set is found in the installed data folder from any working
// folder, but a folder of the same name in the working folder comes first.
TEST(BenchOpponentsTest, ARelativeBenchdirMissingHereIsTakenFromTheData) {
  TempDir work;
  TempDir nothing;
  TempDir data;
  std::filesystem::create_directory(data.file("nanotest"));
  std::filesystem::create_directory(data.file("other"));
  // The plain file "other" in the working folder must not count as a folder, so the lookup goes on
  // to the data folders.
  spit(work.file("other"), "a file, not a folder");
  // The first data folder holds neither name, which makes the search go past it.
  const std::vector<std::string> dataDirs{nothing.path(), data.path()};
  const ScopedCurrentDirectory inWork(work.path());
  struct Case {
    std::string benchdir;
    std::string expected;
  };
  // The lookup expands no wildcards: "nano*" comes back unchanged although a folder nanotest
  // exists in the data.
  const Case cases[] = {
      {"nanotest", data.file("nanotest")},
      {"other", data.file("other")},
      {"missing", "missing"},
      {"nano*", "nano*"},
      {data.file("missing"), data.file("missing")},
      {"~/nanotest", "~/nanotest"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(benchDirectory(c.benchdir, dataDirs), c.expected) << c.benchdir;
  }
  EXPECT_EQ(benchDirectory("nanotest", {}), "nanotest");
  // Once the working folder has its own nanotest, the relative name wins over the installed
  // folder.
  std::filesystem::create_directory(work.file("nanotest"));
  EXPECT_EQ(benchDirectory("nanotest", dataDirs), "nanotest");
}

}  // namespace
}  // namespace quillora
