#include "base/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  LineCursor cursor(text);
  std::string_view line;
  while (cursor.next(line)) lines.emplace_back(line);
  return lines;
}

TEST(LineCursorTest, EveryLineEndCounts) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"a\n\rb", {"a", "", "b"}},
      {std::string("x\0y\n", 4), {std::string("x\0y", 3)}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesOf(c.text), c.lines) << c.text;
}

TEST(ReplaceFileAtomicallyTest, ReplacesAnExistingFileKeepingTheOldAsSpare) {
  TempDir dir;
  const std::string path = dir.file("03_05.red");
  const std::string temp = dir.file("child.tmp");
  spit(path, "old\r\n");
  replaceFileAtomically(path, temp, "new\r\n");
  EXPECT_EQ(slurp(path), "new\r\n");
  EXPECT_EQ(slurp(temp), "old\r\n");
  // The spare is reused, whatever it holds.
  replaceFileAtomically(path, temp, "newer");
  EXPECT_EQ(slurp(path), "newer");
  EXPECT_EQ(slurp(temp), "new\r\n");
}

TEST(ReplaceFileAtomicallyTest, ASpareOfAnyLengthGivesExactlyTheNewText) {
  TempDir dir;
  const std::string path = dir.file("04_04.red");
  const std::string temp = dir.file("winner.tmp");
  spit(path, "first text\r\n");
  // Longer, shorter, equal and empty texts over spares of other lengths.
  const std::string texts[] = {"a much longer second text\r\n", "short", "",
                               "sixth", "the last one, longest of them all"};
  std::string previous = "first text\r\n";
  for (const std::string& text : texts) {
    replaceFileAtomically(path, temp, text);
    EXPECT_EQ(slurp(path), text);
    EXPECT_EQ(slurp(temp), previous);
    previous = text;
  }
}

TEST(ReplaceFileAtomicallyTest, CreatesAMissingFile) {
  TempDir dir;
  const std::string path = dir.file("01_01.red");
  replaceFileAtomically(path, dir.file("child.tmp"), "text");
  EXPECT_EQ(slurp(path), "text");
  EXPECT_FALSE(std::filesystem::exists(dir.file("child.tmp")));
}

TEST(ReplaceFileAtomicallyTest, RefusesToReplaceADirectory) {
  TempDir dir;
  const std::string path = dir.file("02_02.red");
  std::filesystem::create_directory(path);
  spit(path + "/inside", "kept");
  EXPECT_THROW(replaceFileAtomically(path, dir.file("child.tmp"), "text"),
               FileError);
  EXPECT_EQ(slurp(path + "/inside"), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir.file("child.tmp")));
}

TEST(ReplaceFileAtomicallyTest, FailsWhenTheTempCannotBeWritten) {
  TempDir dir;
  spit(dir.file("plain"), "");
  const std::string path = dir.file("03_03.red");
  spit(path, "old");
  EXPECT_THROW(replaceFileAtomically(path, dir.file("plain/child.tmp"), "new"),
               FileError);
  EXPECT_EQ(slurp(path), "old");
}

TEST(ReadTextFileTest, MissingFilesAndDirectoriesCannotBeOpened) {
  TempDir dir;
  std::string content = "untouched";
  EXPECT_FALSE(readTextFile(dir.file("none"), content));
  EXPECT_FALSE(readTextFile(dir.path(), content));
  EXPECT_FALSE(canOpenForReading(dir.path()));
  // Sizes around the read buffer's, where a read may end the file exactly.
  for (const std::size_t size : {65535u, 65536u, 65537u, 200000u}) {
    const std::string big(size, 'x');
    spit(dir.file("big"), big);
    ASSERT_TRUE(readTextFile(dir.file("big"), content));
    EXPECT_EQ(content, big) << size;
  }
}

}  // namespace
}  // namespace quillora
