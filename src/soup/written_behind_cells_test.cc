#include "soup/written_behind_cells.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/errors.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

std::vector<std::string> workingFiles(const TempDir& dir, int writers) {
  std::vector<std::string> files;
  for (int i = 0; i < writers; ++i) {
    files.push_back(dir.file("writer" + std::to_string(i) + ".tmp"));
  }
  return files;
}

TEST(WrittenBehindCellsTest, ReadsAFileOnceAndAnswersFromMemoryAfter) {
  TempDir dir;
  spit(dir.file("a.red"), "first\n");
  WrittenBehindCells cells(workingFiles(dir, 1), dir.file("landing.tmp"));
  std::string text;
  ASSERT_TRUE(cells.read(dir.file("a.red"), text));
  EXPECT_EQ(text, "first\n");
  EXPECT_FALSE(cells.read(dir.file("missing.red"), text));

  // Files written outside the store are not seen until it refreshes them.
  spit(dir.file("a.red"), "changed\n");
  spit(dir.file("missing.red"), "made\n");
  ASSERT_TRUE(cells.read(dir.file("a.red"), text));
  EXPECT_EQ(text, "first\n");
  EXPECT_FALSE(cells.read(dir.file("missing.red"), text));
  EXPECT_TRUE(cells.refresh(dir.file("a.red")));
  EXPECT_TRUE(cells.refresh(dir.file("missing.red")));
  ASSERT_TRUE(cells.read(dir.file("a.red"), text));
  EXPECT_EQ(text, "changed\n");
  ASSERT_TRUE(cells.read(dir.file("missing.red"), text));
  EXPECT_EQ(text, "made\n");
}

// A fighter is read again before its battle: what a simulator reads is
// what the run then records the win in or breeds from.
TEST(WrittenBehindCellsTest, ARefreshReadsWhatIsInTheFileNow) {
  TempDir dir;
  WrittenBehindCells cells(workingFiles(dir, 1), dir.file("landing.tmp"));
  const std::string path = dir.file("a.red");
  cells.replace(path, "bred\n");
  cells.landAll();
  spit(path, "put there by hand\n");
  ASSERT_TRUE(cells.refresh(path));
  std::string text;
  ASSERT_TRUE(cells.read(path, text));
  EXPECT_EQ(text, "put there by hand\n");

  std::filesystem::remove(path);
  EXPECT_FALSE(cells.refresh(path));
  EXPECT_FALSE(cells.read(path, text));

  // A replacement on its way is what the file will hold: it is the text
  // before it lands, and lands later.
  cells.replace(path, "newest\n");
  ASSERT_TRUE(cells.refresh(path));
  ASSERT_TRUE(cells.read(path, text));
  EXPECT_EQ(text, "newest\n");
  cells.landAll();
  EXPECT_EQ(slurp(path), "newest\n");
}

// A battle fought in the program takes a fighter's current text instead of
// its file: a replacement on its way at once, without waiting for it to
// land; a landed one from memory while the file keeps the stamp the store
// wrote it with; a file written by someone else since (by hand, or a new
// warrior written outside the store) as it is now.
TEST(WrittenBehindCellsTest, TheCurrentTextNeedsNoLandingAndSeesOthersWrites) {
  TempDir dir;
  // No writers: a replacement stays on its way until it is waited for.
  WrittenBehindCells cells({}, dir.file("landing.tmp"));
  const std::string path = dir.file("a.red");
  spit(path, "old\n");
  cells.replace(path, "bred\n");
  std::string text;
  ASSERT_TRUE(cells.current(path, text));
  EXPECT_EQ(text, "bred\n");
  EXPECT_EQ(slurp(path), "old\n");

  cells.land({path});
  ASSERT_TRUE(cells.current(path, text));
  EXPECT_EQ(text, "bred\n");
  spit(path, "put there by hand\n");
  ASSERT_TRUE(cells.current(path, text));
  EXPECT_EQ(text, "put there by hand\n");
  // What the battle took is what the breeding then reads.
  ASSERT_TRUE(cells.read(path, text));
  EXPECT_EQ(text, "put there by hand\n");

  const std::string empty = dir.file("empty.red");
  EXPECT_FALSE(cells.current(empty, text));
  spit(empty, "newborn\n");
  ASSERT_TRUE(cells.current(empty, text));
  EXPECT_EQ(text, "newborn\n");
  std::filesystem::remove(empty);
  EXPECT_FALSE(cells.current(empty, text));
}

TEST(WrittenBehindCellsTest, AReplacementIsReadAtOnceAndOnDiskOnceLanded) {
  TempDir dir;
  WrittenBehindCells cells(workingFiles(dir, 1), dir.file("landing.tmp"));
  const std::string path = dir.file("new.red");
  cells.replace(path, "child\n");
  std::string text;
  ASSERT_TRUE(cells.read(path, text));
  EXPECT_EQ(text, "child\n");
  cells.land({path});
  EXPECT_EQ(slurp(path), "child\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("unused.tmp")));
}

// Many writers and many replacements of the same few files: each file ends
// with its last text, and nothing but the files and the working files is
// left. Without writers every file is written by the caller's own waits, as
// with writers a file waited for that no writer has taken yet is.
TEST(WrittenBehindCellsTest, EveryFileEndsWithItsLastReplacement) {
  for (const int writers : {0, 1, 3}) {
    SCOPED_TRACE(writers);
    TempDir dir;
    std::vector<std::string> last(12);
    {
      WrittenBehindCells cells(workingFiles(dir, writers),
                               dir.file("landing.tmp"));
      std::mt19937 draw(7);
      for (int i = 0; i < 3000; ++i) {
        const std::size_t file = draw() % last.size();
        const std::string path = dir.file(std::to_string(file) + ".red");
        last[file] = "text " + std::to_string(i) + "\n" +
                     std::string(draw() % 3000, 'x') + "\n";
        cells.replace(path, last[file]);
        if (i % 7 == 0) {
          std::string text;
          ASSERT_TRUE(cells.read(path, text));
          EXPECT_EQ(text, last[file]);
        }
        if (i % 500 == 0) {
          cells.land({path});
          EXPECT_EQ(slurp(path), last[file]);
        }
      }
      cells.landAll();
      for (std::size_t file = 0; file < last.size(); ++file) {
        EXPECT_EQ(slurp(dir.file(std::to_string(file) + ".red")), last[file]);
      }
      for (std::size_t file = 0; file < last.size(); ++file) {
        cells.replace(dir.file(std::to_string(file) + ".red"), "end\n");
      }
    }  // the store's end lands what is still on its way
    for (std::size_t file = 0; file < last.size(); ++file) {
      EXPECT_EQ(slurp(dir.file(std::to_string(file) + ".red")), "end\n");
    }
  }
}

TEST(WrittenBehindCellsTest, AFailedWriteIsThrownByTheNextCall) {
  TempDir dir;
  std::string text;
  {
    // The working file lies in a directory that does not exist.
    WrittenBehindCells cells({dir.file("gone/writer.tmp")},
                             dir.file("gone/landing.tmp"));
    spit(dir.file("a.red"), "old\n");
    cells.replace(dir.file("a.red"), "new\n");
    EXPECT_THROW(cells.landAll(), FileError);
    EXPECT_THROW(cells.land({dir.file("a.red")}), FileError);
    EXPECT_THROW(cells.refresh(dir.file("a.red")), FileError);
    EXPECT_THROW(cells.current(dir.file("a.red"), text), FileError);
    // The breeding step's own calls go on, from memory: the run stops at
    // its next step.
    ASSERT_TRUE(cells.read(dir.file("a.red"), text));
    EXPECT_EQ(text, "new\n");
    EXPECT_NO_THROW(cells.replace(dir.file("b.red"), "x\n"));
  }
  EXPECT_EQ(slurp(dir.file("a.red")), "old\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("b.red")));
}

}  // namespace
}  // namespace quillora
