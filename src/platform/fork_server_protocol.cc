/*
 * Encodes requests for the fork server and parses its answers piece by piece. feed() gathers
 * header bytes up to the newline, parseHeader() turns them into two lengths, and the bytes after
 * that fill the output first and then the error output. bytesWanted() works from the same state,
 * giving the caller its read size and feed() its test for completion. A parser that has completed
 * or failed takes nothing more until reset().
 */
#include "platform/fork_server_protocol.h"

#include <algorithm>
#include <charconv>

namespace quillora {
namespace {

// A header line longer than this is no header.
constexpr std::size_t kMaxHeader = 64;

// Reads a whole decimal number of at most nine digits from the front of
// text, and the one blank after it unless last.
bool takeNumber(std::string_view& text, long long& value, bool last) {
  const std::size_t end = last ? text.size() : text.find(' ');
  if (end == std::string_view::npos || end == 0 || end > 9) return false;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  // Nine digits always fit a long long, so the conversion cannot overflow and its result needs no
  // check.
  std::from_chars(text.data(), text.data() + end, value);
  text.remove_prefix(last ? end : end + 1);
  return true;
}

}  // namespace

std::string encodeServerRequest(const std::vector<std::string>& arguments) {
  std::string body;
  for (const std::string& argument : arguments) {
    body += argument;
    body += '\0';
  }
  // The length counts the NUL bytes too: the single argument -b gives 3, a newline, then three
  // bytes.
  return std::to_string(body.size()) + "\n" + body;
}

ServerAnswerParser::State ServerAnswerParser::feed(std::string_view bytes) {
  while (state_ == State::kIncomplete && !bytes.empty()) {
    if (!inBody_) {
      const std::size_t end = bytes.find('\n');
      const std::size_t take =
          end == std::string_view::npos ? bytes.size() : end;
      header_.append(bytes.substr(0, take));
      if (header_.size() > kMaxHeader) return state_ = State::kMalformed;
      if (end == std::string_view::npos) return state_;
      bytes.remove_prefix(end + 1);
      state_ = parseHeader();
      continue;
    }
    // An answer without a body never gets here, so the chosen part always lacks a byte and each
    // pass advances. With lengths 3 and 2, "abcde" is split into "abc" and "de" in two passes.
    std::string& part = answer_.output.size() < outputLength_
                            ? answer_.output
                            : answer_.errorOutput;
    const std::size_t partLength =
        &part == &answer_.output ? outputLength_ : errorLength_;
    const std::size_t take = std::min(bytes.size(), partLength - part.size());
    part.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (bytesWanted() == 0) state_ = State::kComplete;
  }
  if (state_ == State::kComplete && !bytes.empty()) {
    state_ = State::kMalformed;
  }
  return state_;
}

ServerAnswerParser::State ServerAnswerParser::parseHeader() {
  std::string_view text = header_;
  if (text.starts_with("exit ")) {
    answer_.signalled = false;
    text.remove_prefix(5);
  } else if (text.starts_with("signal ")) {
    answer_.signalled = true;
    text.remove_prefix(7);
  } else {
    return State::kMalformed;
  }
  constexpr auto kMax = static_cast<long long>(SimulatorAnswer::kMaxOutput);
  long long status = 0;
  long long output = 0;
  long long error = 0;
  if (!takeNumber(text, status, false) || !takeNumber(text, output, false) ||
      !takeNumber(text, error, true) || output > kMax || error > kMax) {
    return State::kMalformed;
  }
  answer_.status = static_cast<int>(status);
  outputLength_ = static_cast<std::size_t>(output);
  errorLength_ = static_cast<std::size_t>(error);
  inBody_ = true;
  // With both lengths 0 no body byte will follow to complete the answer, so it completes here.
  return bytesWanted() == 0 ? State::kComplete : State::kIncomplete;
}

std::size_t ServerAnswerParser::bytesWanted() const {
  // The extra byte keeps this above 0 even with 64 header bytes held; a read of 0 bytes would look
  // like a hang-up.
  if (!inBody_) return kMaxHeader + 1 - header_.size();
  return outputLength_ + errorLength_ - answer_.output.size() -
         answer_.errorOutput.size();
}

void ServerAnswerParser::reset() { *this = ServerAnswerParser(); }

}  // namespace quillora
