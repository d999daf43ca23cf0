/*
 * Pins the warrior file layout byte by byte: the four-character value fields, the 22-column
 * instruction line in both directions, and whole files with their header and tail. Expected texts
 * are written out in full, so a change in spacing, order or line ends shows up here.
 */
#include "soup/warrior_format.h"

#include <gtest/gtest.h>

#include "base/text_file.h"

namespace quillora {
namespace {

// Short values are padded on the left and long ones lose their front: 12345 gives "2345", 100000
// gives "0000", and -1000 loses its sign.
TEST(WarriorFormatTest, ValueFieldsKeepTheirLastFourCharacters) {
  struct Case {
    long long value;
    const char* field;
  };
  const Case cases[] = {
      {0, "   0"},    {5, "   5"},     {-3, "  -3"},     {1234, "1234"},
      {-123, "-123"}, {-1000, "1000"}, {12345, "2345"},  {9999, "9999"},
      {-99, " -99"},  {80, "  80"},    {-12345, "2345"}, {100000, "0000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatValueField(c.value), c.field) << c.value;
  }
}

TEST(WarriorFormatTest, FormatsAndSplitsInstructionLinesByColumn) {
  const RedcodeLine line{
      "mov", ".i  ", "$ ", formatValueField(5), "# ", formatValueField(-3)};
  // The widths add up to 3 + 4 + 2 + 4 + 3 + 2 + 4 = 22, so splitting by column must give back the
  // same six fields.
  const std::string text = formatRedcodeLine(line);
  EXPECT_EQ(text, "mov.i  $    5 , #   -3");
  EXPECT_EQ(text.size(), 22u);
  EXPECT_EQ(splitRedcodeLine(text), line);

  // Columns 14 to 16 are not read.
  EXPECT_EQ(splitRedcodeLine("mov.i  $    5xyz#   -3"), line);
  EXPECT_EQ(formatRedcodeLine({"spl", ".ab ", "{ ", "  17", "* ", "-800"}),
            "spl.ab {   17 , * -800");
}

// Fields are cut by position, not by meaning: "jmp 0" puts " 0" in the modifier. "mov.i  $    5 ,"
// has 15 characters, so both fields from column 17 on are empty.
TEST(WarriorFormatTest, ShortTextsSplitIntoShorterOrEmptyFields) {
  struct Case {
    const char* text;
    RedcodeLine fields;
  };
  const Case cases[] = {
      {"", {"", "", "", "", "", ""}},
      {"jmp 0", {"jmp", " 0", "", "", "", ""}},
      {"mov.i  $", {"mov", ".i  ", "$", "", "", ""}},
      {"mov.i  $    5 ,", {"mov", ".i  ", "$ ", "   5", "", ""}},
      {"mov.i  $    5 , #  ", {"mov", ".i  ", "$ ", "   5", "# ", " "}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splitRedcodeLine(c.text), c.fields) << '"' << c.text << '"';
  }
}

TEST(WarriorFormatTest, WritesTheRandomWarriorLayout) {
  // Default settings supply the redcode, author and strategy lines expected below.
  const Settings settings;
  WarriorHeader header;
  header.name = "03_05.red";
  header.origin = "03_05.red";
  header.parents = "random";
  header.generation = 0;
  std::string text;
  writeWarriorHeader(text, settings, header);
  text += formatRedcodeLine({"spl", ".b  ", "$ ", "  17", "# ", "   0"});
  // Instruction lines come without a line end, unlike the header and tail lines.
  text += kLineEnd;
  text += formatRedcodeLine({"mov", ".i  ", "* ", "  -1", "{ ", "  42"});
  text += kLineEnd;
  // The species line is taken from this argument; header.species stays empty and is not written.
  writeWarriorTail(text, 1, "03_05.red");
  EXPECT_EQ(text,
            ";redcode\r\n"
            ";name 03_05.red\r\n"
            ";author anonymous\r\n"
            ";strategy Evolved by Quillora 1.1a\r\n"
            ";origin 03_05.red\r\n"
            ";parent random\r\n"
            ";generation 0\r\n"
            ";assert 1\r\n"
            "spl.b  $   17 , #    0\r\n"
            "mov.i  *   -1 , {   42\r\n"
            "end 1\r\n"
            ";species 03_05.red\r\n");
}

// Two parents separated by a space give the ";parents" line, and changed settings must appear in
// the first, third and fourth lines.
TEST(WarriorFormatTest, WritesAChildHeaderFromTheSettings) {
  Settings settings;
  settings.redcodeline = "redcode-94";
  settings.authorline = "Ann Example";
  settings.versionline = "Quillora 1.1a (lab)";
  WarriorHeader header;
  header.name = "04_11.red";
  header.origin = "02_09.red";
  header.parents = "04_12.red 05_12.red";
  header.generation = 12;
  std::string text;
  writeWarriorHeader(text, settings, header);
  writeWarriorTail(text, 0, "07_13");
  EXPECT_EQ(text,
            ";redcode-94\r\n"
            ";name 04_11.red\r\n"
            ";author Ann Example\r\n"
            ";strategy Evolved by Quillora 1.1a (lab)\r\n"
            ";origin 02_09.red\r\n"
            ";parents 04_12.red 05_12.red\r\n"
            ";generation 12\r\n"
            ";assert 1\r\n"
            "end 0\r\n"
            ";species 07_13\r\n");

  header.parents = "04_12.red";
  // writeWarriorHeader appends, so the old text has to go first.
  text.clear();
  writeWarriorHeader(text, settings, header);
  // The line ends on both sides make this match a whole line, and the space after ";parent" rules
  // out the plural form.
  EXPECT_NE(text.find("\r\n;parent 04_12.red\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quillora
