/*
 * Drives HeldReplacements against real files in a temporary directory: replacements are held,
 * completed, and made to fail. Failures are provoked by putting a directory where the temporary
 * file should go, so the outcome shows both in the error thrown and in what the target files
 * contain afterwards.
 */
#include "soup/held_replacements.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/errors.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

using Failure = HeldReplacements::Failure;

// a.red is added twice, around b.red, so finding "newer a" at the end shows that the order of
// adding was kept.
TEST(HeldReplacementsTest, NothingIsWrittenUntilCompleteWritesAllInOrder) {
  TempDir dir;
  spit(dir.file("a.red"), "old a");
  HeldReplacements held;
  held.add(dir.file("a.red"), dir.file("w.tmp"), "new a", Failure::kFileError);
  held.add(dir.file("b.red"), dir.file("c.tmp"), "new b", Failure::kFileError);
  held.add(dir.file("a.red"), dir.file("w.tmp"), "newer a",
           Failure::kFileError);
  EXPECT_TRUE(held.holds(dir.file("a.red")));
  EXPECT_TRUE(held.holds(dir.file("b.red")));
  // holds compares target paths only; the temporary path of a held replacement does not count.
  EXPECT_FALSE(held.holds(dir.file("w.tmp")));
  EXPECT_EQ(slurp(dir.file("a.red")), "old a");
  EXPECT_FALSE(std::filesystem::exists(dir.file("b.red")));

  held.complete();
  EXPECT_EQ(slurp(dir.file("a.red")), "newer a");
  EXPECT_EQ(slurp(dir.file("b.red")), "new b");
  EXPECT_FALSE(held.holds(dir.file("a.red")));
  // Completed once, they are not made again.
  spit(dir.file("a.red"), "edited");
  held.complete();
  EXPECT_EQ(slurp(dir.file("a.red")), "edited");
}

TEST(HeldReplacementsTest, AFailureThrowsItsErrorAndForgetsTheRest) {
  for (const Failure failure : {Failure::kFileError, Failure::kGeneralError}) {
    TempDir dir;
    spit(dir.file("a.red"), "old a");
    spit(dir.file("b.red"), "old b");
    // Writing through this path fails because it is a directory, which stops the first replacement
    // before a.red is touched.
    std::filesystem::create_directory(dir.file("blocked.tmp"));
    HeldReplacements held;
    held.add(dir.file("a.red"), dir.file("blocked.tmp"), "new a", failure);
    held.add(dir.file("b.red"), dir.file("c.tmp"), "new b",
             Failure::kFileError);
    bool fileError = false;
    bool generalError = false;
    try {
      held.complete();
    } catch (const FileError&) {
      fileError = true;
    } catch (const GeneralError&) {
      generalError = true;
    }
    // Exactly one flag may be set, and it must match the kind given to add, although the cause is
    // the same in both rounds.
    EXPECT_EQ(fileError, failure == Failure::kFileError);
    EXPECT_EQ(generalError, failure == Failure::kGeneralError);
    EXPECT_EQ(slurp(dir.file("a.red")), "old a");
    EXPECT_EQ(slurp(dir.file("b.red")), "old b");
    EXPECT_FALSE(held.holds(dir.file("b.red")));
    // b.red could have been written, but it was forgotten along with the failure before it, so
    // this call changes nothing.
    held.complete();
    EXPECT_EQ(slurp(dir.file("b.red")), "old b");
  }
}

TEST(HeldReplacementsTest, CompletingQuietlyWritesWhatItCanWithoutThrowing) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("blocked.tmp"));
  HeldReplacements held;
  // The good replacement is added first; behind the failing one it would be dropped and b.red
  // never written.
  held.add(dir.file("b.red"), dir.file("c.tmp"), "new b", Failure::kFileError);
  held.add(dir.file("a.red"), dir.file("blocked.tmp"), "new a",
           Failure::kGeneralError);
  held.completeQuietly();
  EXPECT_EQ(slurp(dir.file("b.red")), "new b");
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.red")));
  EXPECT_FALSE(held.holds(dir.file("a.red")));
}

}  // namespace
}  // namespace quillora
