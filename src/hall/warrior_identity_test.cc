/*
 * Holds one warrior text against variants of it and checks both steps for each: whether the
 * programs match and whether the keys do.
 */
#include "hall/warrior_identity.h"

#include <gtest/gtest.h>

#include <string>

namespace quillora {
namespace {

const std::string kWarrior =
    ";redcode\r\n;name 03_05.red\r\n;author anonymous\r\n;generation 4\r\n"
    "mov.i  $    0 , $    1\r\nspl.b  #    2 , <   -3\r\nend 1\r\n"
    ";species 01_02.red\r\n;wins 3\r\n";

TEST(WarriorIdentityTest, OnlyTheInstructionsAndTheStartMakeTheProgram) {
  // "end 1" is kept because it names the start, while the bookkeeping lines after it are not
  // reached.
  EXPECT_EQ(warriorProgram(kWarrior),
            "mov.i $ 0 , $ 1\nspl.b # 2 , < -3\nend 1\n");
  struct Case {
    const char* what;
    std::string text;
    bool same;
  };
  // The first variant mixes upper case, a tab, an empty line, a trailing comment and plain "\n"
  // line ends, all of which have to vanish from the program.
  const Case cases[] = {
      {"other bookkeeping, name and hall line",
       ";redcode\r\n;name Hall 1234\r\n;hall score 12 against x\r\n"
       "MOV.I  $    0 , $    1   ; a comment\r\n\r\n"
       "spl.b\t#  2 , < -3\nend 1\r\n;species 9\r\n",
       true},
      {"another start",
       ";name x\r\nmov.i  $    0 , $    1\r\nspl.b  #    2 , <   -3\r\n"
       "end 0\r\n",
       false},
      {"another field",
       ";name x\r\nmov.i  $    0 , $    2\r\nspl.b  #    2 , <   -3\r\n"
       "end 1\r\n",
       false},
      {"lines in another order",
       ";name x\r\nspl.b  #    2 , <   -3\r\nmov.i  $    0 , $    1\r\n"
       "end 1\r\n",
       false},
      {"text after the end line",
       ";name x\r\nmov.i  $    0 , $    1\r\nspl.b  #    2 , <   -3\r\n"
       "end 1\r\ndat 0, 0\r\n",
       true},
  };
  const std::string key = programKey(warriorProgram(kWarrior));
  EXPECT_EQ(key.size(), 12u);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
  for (const Case& c : cases) {
    EXPECT_EQ(warriorProgram(c.text) == warriorProgram(kWarrior), c.same)
        << c.what;
    // The keys have to differ wherever the programs do; a hash blind to the order of its bytes
    // would fail on the swapped lines.
    EXPECT_EQ(programKey(warriorProgram(c.text)) == key, c.same) << c.what;
  }
}

}  // namespace
}  // namespace quillora
