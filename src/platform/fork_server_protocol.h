// The wire format of the simulator's fork server (pmars --fork-server, from
// the set-up's patch):
//   request: "<n>\n" and n bytes: the arguments after the program name,
//            each one ended by a NUL byte;
//   answer:  "exit <status> <m> <e>\n" or "signal <number> <m> <e>\n",
//            then m bytes of the battle's standard output and e bytes of
//            its standard error (each at most kMaxOutput).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/simulator_server.h"

namespace quillora {

// Returns the request for arguments.
// REQUIRES: no argument holds a NUL byte.
std::string encodeServerRequest(const std::vector<std::string>& arguments);

// Reads one answer from the bytes as they arrive, in pieces of any size.
class ServerAnswerParser {
 public:
  enum class State { kIncomplete, kComplete, kMalformed };

  // Takes the next bytes. kComplete once the whole answer has arrived (then
  // answer() holds it); kMalformed for a header that is not one of the two
  // forms, a length above kMaxOutput, or bytes after the answer. Once
  // complete or malformed the state stays until reset().
  State feed(std::string_view bytes);
  // How many bytes to read next: in the body exactly what it still lacks,
  // in the header enough to tell one that is too long.
  std::size_t bytesWanted() const;
  const SimulatorAnswer& answer() const { return answer_; }
  void reset();

 private:
  State parseHeader();

  State state_ = State::kIncomplete;
  std::string header_;
  bool inBody_ = false;
  std::size_t outputLength_ = 0;
  std::size_t errorLength_ = 0;
  SimulatorAnswer answer_;
};

}  // namespace quillora
