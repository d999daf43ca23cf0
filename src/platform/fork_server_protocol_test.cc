/*
 * Checks both directions of the fork server's byte protocol without starting a server. Requests
 * are compared byte for byte with their encoding. Answers go through a ServerAnswerParser, which
 * is fed pieces of any size and reports after each feed whether the answer is incomplete, complete
 * or malformed. The table of cases drives one parameterised test, and two further tests cover
 * reuse after reset() and the count of bytes still wanted.
 */
#include "platform/fork_server_protocol.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quillora {
namespace {

using State = ServerAnswerParser::State;

TEST(ForkServerProtocol, RequestIsTheLengthAndTheNulEndedArguments) {
  // The arguments take 3 + 8 + 1 = 12 bytes with their NULs, the empty one being a lone NUL, and
  // the header "12\n" adds 3. The explicit length 15 is needed because a string built from the
  // literal alone would stop at its first NUL.
  EXPECT_EQ(encodeServerRequest({"-b", "a b.red", ""}),
            std::string("12\n-b\0a b.red\0\0", 15));
  EXPECT_EQ(encodeServerRequest({}), "0\n");
}

struct AnswerCase {
  const char* name;
  std::vector<std::string> pieces;  // as they arrive
  State state;
  SimulatorAnswer answer;  // when complete
};

// A case is listed by its name, not by its bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class AnswerParsing : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerParsing, ReadsTheAnswerFromItsPieces) {
  const AnswerCase& c = GetParam();
  ServerAnswerParser parser;
  State state = State::kIncomplete;
  // Only the state after the last piece is compared, so a case says nothing about the states in
  // between.
  for (const std::string& piece : c.pieces) state = parser.feed(piece);
  EXPECT_EQ(state, c.state);
  if (c.state == State::kComplete) {
    EXPECT_EQ(parser.answer(), c.answer);
  }
}

const std::string kLines = "A by x scores 7\nB by y scores 3\nResults: 1 0 2\n";
const std::string kLongest(SimulatorAnswer::kMaxOutput, 'x');

// An answer is a header line of kind, status, output length and error length, parted by single
// blanks, then the two bodies without a separator. Both lengths may reach 4096. ErrorsStillComing
// announces 2 + 9 = 11 bytes and delivers 5; BytesAfterTheAnswer announces 2 and delivers 3.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerParsing,
    ::testing::Values(
        AnswerCase{"Whole",
                   {"exit 0 " + std::to_string(kLines.size()) + " 5\n" +
                    kLines + "Error"},
                   State::kComplete,
                   {false, 0, kLines, "Error"}},
        AnswerCase{"ByteByByte",
                   [] {
                     std::vector<std::string> bytes;
                     // The loop runs over the whole array of the literal, including its closing
                     // NUL, which would count as a byte after the answer.
                     for (char c : "signal 9 3 2\nabcde") {
                       bytes.emplace_back(1, c);
                     }
                     bytes.pop_back();  // the array's NUL
                     return bytes;
                   }(),
                   State::kComplete,
                   {true, 9, "abc", "de"}},
        AnswerCase{"OnlyErrors",
                   {"exit 3 0 5\n", "Error"},
                   State::kComplete,
                   {false, 3, "", "Error"}},
        AnswerCase{
            "Empty", {"exit 3 0 0\n"}, State::kComplete, {false, 3, "", ""}},
        AnswerCase{"Longest",
                   {"exit 0 4096 4096\n", kLongest, kLongest},
                   State::kComplete,
                   {false, 0, kLongest, kLongest}},
        AnswerCase{"ErrorsStillComing",
                   {"exit 0 2 9\n", "abErr"},
                   State::kIncomplete,
                   {}},
        AnswerCase{"HeaderStillComing", {"exit 0 1"}, State::kIncomplete, {}},
        AnswerCase{"OutputTooLong", {"exit 0 4097 0\n"}, State::kMalformed, {}},
        AnswerCase{"ErrorsTooLong", {"exit 0 0 4097\n"}, State::kMalformed, {}},
        AnswerCase{"NoErrorLength", {"exit 0 0\n"}, State::kMalformed, {}},
        AnswerCase{"Garbage", {"Imp by x scores 100\n"}, State::kMalformed, {}},
        AnswerCase{"NegativeStatus", {"exit -1 0 0\n"}, State::kMalformed, {}},
        AnswerCase{"DoubleBlank", {"exit  0 0 0\n"}, State::kMalformed, {}},
        AnswerCase{"TrailingBlank", {"exit 0 0 0 \n"}, State::kMalformed, {}},
        AnswerCase{
            "EndlessHeader", {std::string(100, '7')}, State::kMalformed, {}},
        AnswerCase{
            "BytesAfterTheAnswer", {"exit 0 1 1\nabc"}, State::kMalformed, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ForkServerProtocol, ResetReadsTheNextAnswerFromScratch) {
  ServerAnswerParser parser;
  ASSERT_EQ(parser.feed("exit 1 2 0\nab"), State::kComplete);
  parser.reset();
  EXPECT_EQ(parser.feed("signal 6 0 1\nx"), State::kComplete);
  EXPECT_EQ(parser.answer(), (SimulatorAnswer{true, 6, "", "x"}));
}

TEST(ForkServerProtocol, BytesWantedNeverReachPastTheBody) {
  ServerAnswerParser parser;
  EXPECT_EQ(parser.feed("exit 0 10 4\nabc"), State::kIncomplete);
  // The bodies take 10 + 4 = 14 bytes and 3 have arrived, so 11 are left.
  EXPECT_EQ(parser.bytesWanted(), 11u);
}

}  // namespace
}  // namespace quillora
