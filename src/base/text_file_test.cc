/*
 * Runs the line cutter on texts in memory, and the reading and writing functions on real files in
 * temporary directories. The file tests put something under a name, call the function, then check
 * both that name and whatever had to stay unchanged. The table of planted entries is crossed with
 * three writers, so an entry added there is tried against each of them. Failure tests go on to
 * compare the file and reason carried by FileError.
 */
#include "base/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Copies each line into a string of its own, because the cursor hands out views into text and the
// result must not depend on it.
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
  // Only CR followed by LF counts as one line end: "a\n\rb" has two, hence the empty line in the
  // middle. The last case gives its length, since a plain C string would stop at the zero byte.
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
  // The old text is under temp only because the two names were exchanged. The fallback, a plain
  // rename, would leave no file there, so this needs a file system that supports RENAME_EXCHANGE.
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
  // Each round writes over the spare left by the round before. "short" overwrites the 12 bytes of
  // the first text and is cut to 5, "" cuts a 27-byte spare to nothing, "sixth" exactly covers
  // "short", and the last text grows an empty file.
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
  // With nothing to exchange with, the temp file is renamed to path, which uses up its name.
  EXPECT_FALSE(std::filesystem::exists(dir.file("child.tmp")));
}

TEST(ReplaceFileAtomicallyTest, RefusesToReplaceADirectory) {
  TempDir dir;
  const std::string path = dir.file("02_02.red");
  std::filesystem::create_directory(path);
  spit(path + "/inside", "kept");
  // A directory is not exchanged, and the plain rename of a file over it fails. The temp file,
  // already written by then, is removed before the error is thrown.
  EXPECT_THROW(replaceFileAtomically(path, dir.file("child.tmp"), "text"),
               FileError);
  EXPECT_EQ(slurp(path + "/inside"), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir.file("child.tmp")));
}

TEST(ReplaceFileAtomicallyTest, FailsWhenTheTempCannotBeWritten) {
  TempDir dir;
  // A path below a plain file cannot be opened by any user, so the failure does not depend on
  // permissions, which root would bypass.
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
    // With 65535 bytes the first read comes up short and ends the loop. With 65536 it fills the
    // buffer, so a second read must return 0 to show the end. 200000 bytes take three full reads
    // and a short one.
    const std::string big(size, 'x');
    spit(dir.file("big"), big);
    ASSERT_TRUE(readTextFile(dir.file("big"), content));
    EXPECT_EQ(content, big) << size;
  }
}

namespace fs = std::filesystem;

// Something other than a plain file under a file's name, as a hostile soup
// may hold it.
struct Planted {
  const char* what;
  // Makes the entry at path; outside is an existing file that no writer may change. The ASSERT in
  // some of these only leaves the lambda, not the calling test.
  std::function<void(const std::string& path, const std::string& outside)> make;
};

const Planted kPlanted[] = {
    {"a link to a file outside",
     [](const std::string& path, const std::string& outside) {
       fs::create_symlink(outside, path);
     }},
    {"a second name of a file outside",
     [](const std::string& path, const std::string& outside) {
       // This opens as an ordinary regular file; only its link count of 2 gives it away.
       fs::create_hard_link(outside, path);
     }},
    {"a dangling link to outside",
     [](const std::string& path, const std::string& outside) {
       // The target does not exist yet, so a writer that followed the link would create it. The
       // test looks for that ".new" file afterwards.
       fs::create_symlink(outside + ".new", path);
     }},
    {"a pipe",
     [](const std::string& path, const std::string&) {
       ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
     }},
    {"a read-only file",
     [](const std::string& path, const std::string&) {
       // An ordinary user cannot open this for writing, so it is removed and made anew; root can,
       // and overwrites it in place. Both ways end with the same text under a single name.
       spit(path, "protected");
       ::chmod(path.c_str(), 0444);
     }},
};

TEST(ReadTextFileTest, OnlyRegularFilesWithinTheBoundAreReadAndNoneBlocks) {
  TempDir dir;
  spit(dir.file("outside"), "outside text");
  const std::string full(kMaxTextFileBytes, 'x');
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    bool readable;
    std::string content;
  };
  const Case cases[] = {
      {"a pipe",
       [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       false, ""},
      {"a link to an endless device",
       [](const std::string& p) { fs::create_symlink("/dev/urandom", p); },
       false, ""},
      {"a link to /dev/zero",
       [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, false,
       ""},
      {"a dangling link",
       [&](const std::string& p) { fs::create_symlink(dir.file("none"), p); },
       false, ""},
      {"a file one byte over the bound",
       [&](const std::string& p) { spit(p, full + "x"); }, false, ""},
      {"a file exactly at the bound",
       [&](const std::string& p) { spit(p, full); }, true, full},
      {"a link to a regular file",
       [&](const std::string& p) {
         // Reading follows links, unlike the writing of working files; what counts is the type and
         // size of the file reached.
         fs::create_symlink(dir.file("outside"), p);
       },
       true, "outside text"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh name for each case, so that none meets the entry left by the one before.
    const std::string path = dir.file("cell" + std::to_string(++n));
    c.make(path);
    std::string content = "before";
    // The pipe has no writer, so an open that could block would hang the test here rather than
    // fail it.
    EXPECT_EQ(readTextFile(path, content), c.readable);
    EXPECT_EQ(canOpenForReading(path), c.readable);
    if (c.readable) {
      EXPECT_EQ(content, c.content);
    }
  }
}

// The working files and new files are the program's own: whatever else
// holds the name is replaced by a plain file, and nothing outside changes.
TEST(WorkingFileTest, NothingPlantedUnderTheNameIsWrittenThrough) {
  const std::function<void(const std::string&)> writers[] = {
      [](const std::string& p) { overwriteTextFile(p, "new text"); },
      [](const std::string& p) { createNewTextFile(p, "new text"); },
      [](const std::string& p) {
        // Here the planted entry sits under the temp name. The target does not exist, so the
        // finished temp file is renamed to 03_03.red, which is where the result is looked for when
        // w is 2.
        replaceFileAtomically(fs::path(p).parent_path() / "03_03.red", p,
                              "new text");
      },
  };
  const char* writerNames[] = {"overwrite", "create new", "replace"};
  for (int w = 0; w < 3; ++w) {
    for (const Planted& planted : kPlanted) {
      SCOPED_TRACE(std::string(writerNames[w]) + " over " + planted.what);
      TempDir dir;
      TempDir elsewhere;
      const std::string outside = elsewhere.file("precious");
      spit(outside, "precious text");
      const std::string path = dir.file("child.tmp");
      planted.make(path, outside);
      writers[w](path);
      EXPECT_EQ(slurp(outside), "precious text");
      EXPECT_FALSE(fs::exists(outside + ".new"));
      const std::string written = w == 2 ? dir.file("03_03.red") : path;
      struct stat st;
      // lstat looks at the name itself, so a link left in place would show as a link and not as
      // the file it leads to.
      ASSERT_EQ(::lstat(written.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_nlink, 1u);
      EXPECT_EQ(slurp(written), "new text");
    }
  }
}

// A cell the user may not write, swapped into a working name, is replaced
// rather than failed on. Root may write it anyway, so the writer runs as an
// ordinary user there.
TEST(WorkingFileTest, AWorkingFileTheUserMayNotWriteIsReplaced) {
  TempDir dir;
  const std::string path = dir.file("child.tmp");
  spit(path, "a protected cell");
  ::chmod(path.c_str(), 0444);
  constexpr uid_t kNobody = 65534;
  const pid_t child = ::fork();
  if (child == 0) {
    // The directory changes owner because removing and creating names needs write permission
    // there, while the file stays root's. The group is set before the user, since setgid would be
    // refused once root is given up. Exit status 2 means this preparation failed, 1 that the
    // writer threw.
    if (::getuid() == 0 &&
        (::chown(dir.path().c_str(), kNobody, kNobody) != 0 ||
         ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(2);
    }
    try {
      overwriteTextFile(path, "new text");
    } catch (const FileError&) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(slurp(path), "new text");
}

// A stop file named like a device (deletefile /dev/null, say) is never
// removed: only files, links and pipes are replaced.
TEST(WorkingFileTest, ADeviceUnderTheNameIsLeftAlone) {
  TempDir dir;
  const std::string path = dir.file("DeleteMe");
  // Making a device node takes a privilege that ordinary users lack, so the test is skipped for
  // them.
  if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "no device can be made here";
  }
  try {
    // The exclusive create finds the name taken, and the type check throws before anything is
    // unlinked.
    createNewTextFile(path, "x");
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.reason, "not a regular file");
  }
  struct stat st;
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(WorkingFileTest, FailuresNameTheFileAndTheSystemsReason) {
  TempDir dir;
  spit(dir.file("plain"), "");
  fs::create_directory(dir.file("folder"));
  // The first and third cases fail twice inside overwriteTextFile: opening the existing file gives
  // -1, and the error reported comes from the attempt to create a new one.
  const struct {
    std::function<void()> write;
    std::string file;
    const char* reason;
  } cases[] = {
      {[&] { overwriteTextFile(dir.file("plain/child.tmp"), "x"); },
       dir.file("plain/child.tmp"), "Not a directory"},
      {[&] { createNewTextFile(dir.file("folder"), "x"); }, dir.file("folder"),
       "Is a directory"},
      {[&] { overwriteTextFile(dir.file("folder"), "x"); }, dir.file("folder"),
       "Is a directory"},
      {[&] { writeTextFile(dir.file("none/DeleteMe"), "x"); },
       dir.file("none/DeleteMe"), "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      c.write();
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.file, c.file);
      EXPECT_EQ(error.reason, c.reason);
      EXPECT_EQ(errorDetail(error.file, error.reason),
                c.file + ": " + c.reason);
    }
  }
}

}  // namespace
}  // namespace quillora
