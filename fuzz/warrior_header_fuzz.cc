// Fuzzes the warrior header scan over arbitrary file contents, and the
// reading of the origin and species tags it returns as the display does.

#include <cstdint>
#include <string>
#include <string_view>

#include "control/context.h"
#include "fuzz_support.h"
#include "soup/cell_naming.h"
#include "soup/warrior_header_reader.h"

namespace {

using quillora::fuzz::check;

// Changes ASCII letters alone, whatever the locale, so line ends and digits stay as they were.
std::string toUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool hasCapital(std::string_view text) {
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

// Counts CR LF, a lone CR and a lone LF as one line end each, then adds 1 for the text after the
// last of them. An empty text gives 1, and "a\r\nb\rc" gives 3.
std::size_t lineCount(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' ||
        (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines + 1;
}

// Not symmetric: the name and parents must be empty in a, while those of b are not looked at.
bool sameHeader(const quillora::WarriorHeader& a,
                const quillora::WarriorHeader& b) {
  return a.origin == b.origin && a.species == b.species &&
         a.generation == b.generation && a.wins == b.wins &&
         a.score == b.score && a.length == b.length && a.name.empty() &&
         a.parents.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quillora::WarriorHeader header = quillora::scanWarriorHeader(text);

  check(header.length >= 0 &&
            static_cast<std::size_t>(header.length) <= lineCount(text),
        "length counts at most every line", text);
  check(!hasCapital(header.origin) && !hasCapital(header.species),
        "tags come back in lower case", text);
  check(sameHeader(quillora::scanWarriorHeader(toUpper(text)), header),
        "letter case of the file does not matter", text);

  // A file's last keyword line wins, whatever came before.
  const quillora::WarriorHeader appended = quillora::scanWarriorHeader(
      std::string(text) + "\r\n;origin 07_09.red\r\n;wins 3\r\n");
  // The appended text opens with CR LF, so that its first keyword starts a line even when the
  // input stops in the middle of one.
  check(appended.origin == "07_09.red" && appended.wins == 3,
        "the last keyword line wins", text);

  for (const int digits : {2, 3}) {
    quillora::Context ctx;
    ctx.xdigits = digits;
    ctx.ydigits = digits;
    // Two coordinates and the character between them: 2 digits give 5, as in 07_09, and 3 give 7.
    // The parsed results are dropped, since the calls need only return for whatever tag the scan
    // found.
    ctx.stemLength = 2 * digits + 1;
    (void)quillora::parseCellTag(ctx, header.origin);
    (void)quillora::parseCellTag(ctx, header.species);
  }
  return 0;
}
