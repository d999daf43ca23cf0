// Fuzzes the reader of the resident simulator's answers. The input's first
// byte chooses where it is cut in two; the rest is the answer as it arrives.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/fork_server_protocol.h"

namespace {

using quillora::ServerAnswerParser;
using quillora::SimulatorAnswer;
using quillora::fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no byte to choose the cut, and size - 1 would wrap round.
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1,
                               size - 1);
  // Adding 1 lets the cut fall anywhere from 0 to the full size, so either piece may be empty, and
  // keeps the divisor above zero. With a 10-byte answer and a first byte of 200, cut is 200 % 11 =
  // 2.
  const std::size_t cut = data[0] % (input.size() + 1);

  ServerAnswerParser whole;
  const ServerAnswerParser::State once = whole.feed(input);
  ServerAnswerParser pieces;
  pieces.feed(input.substr(0, cut));
  const ServerAnswerParser::State twice = pieces.feed(input.substr(cut));
  check(once == twice, "the pieces it arrives in do not matter", input);

  if (once == ServerAnswerParser::State::kComplete) {
    const SimulatorAnswer& answer = whole.answer();
    check(answer == pieces.answer(), "both readings give the same answer",
          input);
    check(answer.output.size() <= SimulatorAnswer::kMaxOutput &&
              answer.errorOutput.size() <= SimulatorAnswer::kMaxOutput,
          "no part is longer than the limit", input);
    const std::size_t header = input.find('\n');
    // The test for npos must come first, since npos + 1 wraps to 0. Equality up to the end of the
    // input also means that a complete answer has no bytes left over.
    check(header != std::string_view::npos &&
              input.substr(header + 1) == answer.output + answer.errorOutput,
          "the output and the errors are all that follows the header", input);
    check(input.starts_with(answer.signalled ? "signal " : "exit "),
          "the header tells how the battle ended", input);
  }
  return 0;
}
