/*
 * Runs readAround on a small soup on disk and checks the state and text that find gives for cells
 * that are present, empty, blocked, off the soup or too far away.
 */
#include "soup/cell_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "control/context.h"
#include "settings/settings.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

class CellTextsTest : public ::testing::Test {
 protected:
  // The sizes come before computeDerivedValues, and cellPath is used only after it; put needs the
  // directory to exist.
  CellTextsTest() {
    ctx_.settings.soupdir = dir_.file("soup");
    ctx_.settings.xsize = 4;
    ctx_.settings.ysize = 3;
    computeDerivedValues(ctx_);
    std::filesystem::create_directory(ctx_.settings.soupdir);
  }

  void put(int x, int y, const std::string& text) {
    spit(cellPath(ctx_, x, y), text);
  }

  // Copies the text out only for kRead, so in any other state the caller's string keeps its old
  // value.
  CellTexts::State stateOf(const CellTexts& texts, CellPos pos,
                           std::string* text = nullptr) {
    const std::string* found = nullptr;
    const CellTexts::State state = texts.find(pos, found);
    if (text != nullptr && state == CellTexts::State::kRead) *text = *found;
    return state;
  }

  TempDir dir_;
  Context ctx_;
};

TEST_F(CellTextsTest, ReadsBothCellsAndTheirNeighboursAsTheyAre) {
  put(1, 1, "first");
  put(2, 1, "second");
  put(1, 2, "below the first");
  put(3, 2, "below right of the second");
  put(4, 3, "far away");
  // Cell (2, 2) neighbours both fighters; a directory there has the right name but cannot be read
  // as a file.
  std::filesystem::create_directory(cellPath(ctx_, 2, 2));
  CellTexts texts;
  // The fighters are adjacent, so their neighbourhoods overlap and each is also a neighbour of the
  // other.
  texts.readAround(ctx_, {1, 1}, {2, 1});
  std::string text;
  EXPECT_EQ(stateOf(texts, {1, 1}, &text), CellTexts::State::kRead);
  EXPECT_EQ(text, "first");
  EXPECT_EQ(stateOf(texts, {2, 1}, &text), CellTexts::State::kRead);
  EXPECT_EQ(text, "second");
  EXPECT_EQ(stateOf(texts, {1, 2}, &text), CellTexts::State::kRead);
  EXPECT_EQ(text, "below the first");
  EXPECT_EQ(stateOf(texts, {3, 2}, &text), CellTexts::State::kRead);
  EXPECT_EQ(text, "below right of the second");
  // Empty cells, a directory in a cell's place and positions off the soup
  // cannot be opened; a cell next to neither was never read.
  EXPECT_EQ(stateOf(texts, {3, 1}), CellTexts::State::kMissing);
  EXPECT_EQ(stateOf(texts, {2, 2}), CellTexts::State::kMissing);
  EXPECT_EQ(stateOf(texts, {0, 0}), CellTexts::State::kMissing);
  EXPECT_EQ(stateOf(texts, {3, 0}), CellTexts::State::kMissing);
  // The file exists, but (4, 3) is two columns and two rows from (2, 1), so it was not looked for.
  EXPECT_EQ(stateOf(texts, {4, 3}), CellTexts::State::kNotRead);
}

}  // namespace
}  // namespace quillora
