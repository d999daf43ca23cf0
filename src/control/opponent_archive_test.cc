/*
 * Runs the archive on real temporary folders and compares its member list with the files on disk.
 * Windows are closed by passing fight numbers that are multiples of kArchiveWindow, and a second
 * archive opened on the same folder stands for the next run. The drawing test feeds scripted
 * random numbers and counts them, so it checks how many draws are made as well as which opponent
 * comes out.
 */
#include "control/opponent_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/errors.h"
#include "base/text_file.h"
#include "testing/scripted_random.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// A winner's file as the run records it: header, one line, its record.
std::string winner(int id, int wins, int score) {
  return ";redcode\r\n;name " + std::to_string(id) +
         "\r\nmov.i $    0 , $    1\r\nend 0\r\n;species x\r\n;wins " +
         std::to_string(wins) + "\r\n;score " + std::to_string(score) + "\r\n";
}

TEST(OpponentArchiveTest, KeepsTheStrongestWinnerOfEachWindow) {
  TempDir dir;
  // The parent folder soup does not exist yet either, so the constructor has to make both levels.
  const std::string folder = dir.file("soup/archive");
  OpponentArchive archive(folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(archive.members().empty());
  for (long fight = 1; fight <= kArchiveWindow; ++fight) {
    // 3 wins x 200 = 600 beat 2 x 250 and 1 x 300.
    const int id = static_cast<int>(fight % 3);
    // Id 0 is worth 1 x 300 = 300, id 1 is worth 2 x 250 = 500 and id 2 is worth 3 x 200 = 600, so
    // the highest score alone belongs to the weakest winner.
    archive.offer(winner(id, 1 + id, 300 - 50 * id), fight);
    if (fight < kArchiveWindow) {
      EXPECT_TRUE(archive.members().empty());
    }
  }
  ASSERT_EQ(archive.members().size(), 1u);
  EXPECT_EQ(archive.members()[0], folder + "/000001.red");
  EXPECT_EQ(slurp(folder + "/000001.red"), winner(2, 3, 200));
  // A new window starts empty: its weaker best still becomes a member.
  for (long fight = kArchiveWindow + 1; fight <= 2 * kArchiveWindow; ++fight) {
    archive.offer(winner(7, 1, 10), fight);
  }
  ASSERT_EQ(archive.members().size(), 2u);
  EXPECT_EQ(slurp(folder + "/000002.red"), winner(7, 1, 10));
}

TEST(OpponentArchiveTest, DropsTheOldestBeyondItsSizeAndGoesOnFromTheFolder) {
  TempDir dir;
  const std::string folder = dir.file("archive");
  {
    OpponentArchive archive(folder);
    for (int member = 1; member <= kArchiveSize + 2; ++member) {
      // Each fight number is a multiple of the window, so a single offer closes a window and makes
      // a member. Of the 22 made, numbers 1 and 2 are removed and 3 to 22 stay.
      archive.offer(winner(member, 1, 100),
                    static_cast<long>(member) * kArchiveWindow);
    }
    ASSERT_EQ(archive.members().size(), static_cast<std::size_t>(kArchiveSize));
    EXPECT_EQ(archive.members().front(), folder + "/000003.red");
    EXPECT_FALSE(std::filesystem::exists(folder + "/000002.red"));
  }
  // This name does not fit the member pattern, so the reopened archive must still count 20.
  writeTextFile(folder + "/notes.txt", "not a member");
  OpponentArchive again(folder);
  ASSERT_EQ(again.members().size(), static_cast<std::size_t>(kArchiveSize));
  EXPECT_EQ(again.members().front(), folder + "/000003.red");
  EXPECT_EQ(again.members().back(), folder + "/000022.red");
  // The next member gets the next number, and the oldest goes.
  again.offer(winner(99, 1, 100), kArchiveWindow);
  // Number 23 follows from the highest file name found, 000022.red, as the new archive has written
  // nothing before.
  EXPECT_EQ(again.members().back(), folder + "/000023.red");
  EXPECT_EQ(again.members().front(), folder + "/000004.red");
}

TEST(OpponentArchiveTest, AnOpponentIsDrawnOnlyNowAndThen) {
  TempDir dir;
  OpponentArchive archive(dir.file("archive"));
  ScriptedRandom random;
  random.setStrict(true);
  // An empty archive draws nothing.
  EXPECT_EQ(archive.opponentFor(random, "n.red"), "n.red");
  EXPECT_EQ(random.draws(), 0u);
  for (int member = 1; member <= 4; ++member) {
    archive.offer(winner(member, 1, 100),
                  static_cast<long>(member) * kArchiveWindow);
  }
  const std::string folder = dir.file("archive");
  random.push({0.1f});  // the chance itself: no
  EXPECT_EQ(archive.opponentFor(random, "n.red"), "n.red");
  random.push({0.09f, 0.5f});  // member INT(0.5 x 4) = 2, the third
  EXPECT_EQ(archive.opponentFor(random, "n.red"), folder + "/000003.red");
  // 0.99 x 4 = 3.96 is cut to 3, the last member, so a draw close to 1 stays within the list.
  random.push({0.0f, 0.99f});
  EXPECT_EQ(archive.opponentFor(random, "n.red"), folder + "/000004.red");
  // One draw for the refusal and two for each of the two hits make five: a refused chance uses no
  // second draw.
  EXPECT_EQ(random.draws(), 5u);
}

TEST(OpponentArchiveTest, AFolderThatCannotBeMadeIsAFileError) {
  TempDir dir;
  // A plain file takes the place of the parent folder, so the archive folder cannot be created
  // below it.
  writeTextFile(dir.file("soup"), "a file, not a folder");
  try {
    OpponentArchive archive(dir.file("soup/archive"));
    FAIL() << "no error";
  } catch (const FileError& error) {
    // The error names the folder that was asked for, not the file in its way.
    EXPECT_EQ(error.file, dir.file("soup/archive"));
  }
}

}  // namespace
}  // namespace quillora
