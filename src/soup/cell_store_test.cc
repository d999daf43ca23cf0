// The disk stores of a run that share the texts they read and wrote: a file
// is read again, and looked for again, whenever it changed on disk, whoever
// changed it.
#include "soup/cell_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/text_file.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

class StampedDiskCellsTest : public ::testing::Test {
 protected:
  std::string read(CellStore& cells) {
    std::string text;
    return cells.read(cell_, text) ? text : "<none>";
  }

  TempDir dir_;
  StampedTexts texts_;
  DiskCells children_{dir_.file("child.tmp"), &texts_};
  DiskCells wins_{dir_.file("winner.tmp"), &texts_};
  const std::string cell_ = dir_.file("01_01.red");
};

// What another program does to a file between two reads.
TEST_F(StampedDiskCellsTest, AFileChangedByAnotherProgramIsReadAgain) {
  struct Case {
    const char* what;
    void (*change)(const std::string& cell, const std::string& spare);
    const char* then;
  };
  const Case cases[] = {
      {"written in place, longer",
       [](const std::string& cell, const std::string&) {
         writeTextFile(cell, "mov 0, 1\r\nlonger\r\n");
       },
       "mov 0, 1\r\nlonger\r\n"},
      {"replaced by another file of the same length",
       [](const std::string& cell, const std::string& spare) {
         writeTextFile(spare, "MOV 0, 1\r\n");
         ASSERT_EQ(std::rename(spare.c_str(), cell.c_str()), 0);
       },
       "MOV 0, 1\r\n"},
      {"removed",
       [](const std::string& cell, const std::string&) { deleteFile(cell); },
       "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeTextFile(cell_, "mov 0, 1\r\n");
    ASSERT_EQ(read(children_), "mov 0, 1\r\n");
    ASSERT_EQ(read(children_), "mov 0, 1\r\n");
    c.change(cell_, dir_.file("spare.red"));
    EXPECT_EQ(children_.refresh(cell_), std::string(c.then) != "<none>");
    EXPECT_EQ(read(children_), c.then);
    EXPECT_EQ(read(wins_), c.then);
  }
  // A file made where there was none is found.
  writeTextFile(cell_, "dat 0, 0\r\n");
  EXPECT_EQ(read(children_), "dat 0, 0\r\n");
}

// The run's own replacements, however soon one follows another and whatever
// their lengths, are what the next read of any store gives: two swaps of a
// working file put the file read first back under the cell's name.
TEST_F(StampedDiskCellsTest, EachStoreReadsWhatTheOthersWrote) {
  writeTextFile(cell_, ";wins 1\r\n");
  ASSERT_EQ(read(children_), ";wins 1\r\n");
  wins_.replace(cell_, ";wins 2\r\n");
  wins_.replace(cell_, ";wins 3\r\n");
  EXPECT_EQ(read(children_), ";wins 3\r\n");
  children_.replace(cell_, ";wins 4\r\n");
  children_.replace(cell_, ";wins 55\r\n");
  EXPECT_EQ(read(wins_), ";wins 55\r\n");
  EXPECT_EQ(slurp(cell_), ";wins 55\r\n");
}

}  // namespace
}  // namespace quillora
