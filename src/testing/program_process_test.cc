#include "testing/program_process.h"

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// runToEnd gives the program's exit status (128 + the signal that ended
// it), its standard output in the file and its standard error nowhere.
TEST(RunToEndTest, GivesTheStatusAndTheOutputOfTheProgram) {
  struct Case {
    std::string script;
    int status;
    std::string output;
  };
  const Case cases[] = {
      {"echo out; echo err >&2", 0, "out\n"},
      {"printf 'a b'; exit 3", 3, "a b"},
      {"kill -TERM $$", 128 + SIGTERM, ""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string out = dir.file("out");
    EXPECT_EQ(runToEnd({{"/bin/sh", "-c", c.script}}, out), c.status);
    std::string text;
    ASSERT_TRUE(readTextFile(out, text));
    EXPECT_EQ(text, c.output);
  }
  EXPECT_EQ(runToEnd({{dir.file("missing")}}, dir.file("out")), -1);
}

}  // namespace
}  // namespace quillora
