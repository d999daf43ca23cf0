/*
 * Builds a small soup of cell files on disk and checks the figures read from it.
 */
#include "hall/soup_figures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/text_file.h"
#include "soup/cell_naming.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// The warrior has length instructions; the "end" line is not one of them, so 0 gives a file with a
// header but no warrior.
std::string warrior(const std::string& species, int length) {
  std::string text = ";redcode\r\n;name w\r\n;species " + species + "\r\n";
  for (int i = 0; i < length; ++i) text += "mov.i  $    0 , $    1\r\n";
  return text + "end  0\r\n";
}

// Species are told apart case aside; an empty cell, one without
// instructions and a directory where a cell belongs are left out.
TEST(SoupFiguresTest, CountsTheSpeciesAndMeanLengthOfTheWarriorsThere) {
  TempDir dir;
  ProgramContext ctx;
  ctx.settings.soupdir = dir.file("soup");
  ctx.settings.xsize = 3;
  ctx.settings.ysize = 2;
  std::filesystem::create_directories(ctx.settings.soupdir);
  // No cell file exists yet, so every read fails and is passed over.
  EXPECT_EQ(readSoupFigures(ctx).species, 0);
  EXPECT_EQ(readSoupFigures(ctx).meanLength, 0);

  const auto cell = [&](int x, int y) {
    return soupFilePath(ctx, cellFileName(ctx, x, y));
  };
  writeTextFile(cell(1, 1), warrior("Imp", 1));
  writeTextFile(cell(2, 1), warrior("imp", 3));
  writeTextFile(cell(3, 1), warrior("Stone", 5));
  writeTextFile(cell(1, 2), warrior("Paper", 0));
  std::filesystem::create_directories(cell(2, 2));
  const SoupFigures figures = readSoupFigures(ctx);
  // "Imp" and "imp" are one species and "Stone" the second; the mean is (1 + 3 + 5) / 3 = 3.
  // Counting "Paper" would make it 9 / 4.
  EXPECT_EQ(figures.species, 2);
  EXPECT_DOUBLE_EQ(figures.meanLength, 3);
}

}  // namespace
}  // namespace quillora
