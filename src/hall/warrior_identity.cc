/*
 * Reduces a warrior's text to its bare code and hashes that into a short key, so that texts
 * differing just in comments, case or spacing get the same key.
 */
#include "hall/warrior_identity.h"

#include <cstdint>

#include "base/text_file.h"

namespace quillora {
namespace {

std::string squeezed(std::string_view line) {
  std::string out;
  bool blank = false;
  for (const char c : trimSpaces(line)) {
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

}  // namespace

std::string warriorProgram(std::string_view warriorText) {
  std::string program;
  LineCursor lines(warriorText);
  std::string_view line;
  while (lines.next(line)) {
    const std::string code = squeezed(toLower(line.substr(0, line.find(';'))));
    if (code.empty()) continue;
    program += code;
    program += '\n';
    // Matches "end" alone or before a blank, so a longer word that starts with it does not stop
    // the reading.
    if (code == "end" || code.rfind("end ", 0) == 0) break;
  }
  return program;
}

std::string programKey(std::string_view program) {
  // FNV-1a, 64 bits, of which the low 48 are shown.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : program) {
    // The cast keeps bytes above 127 from being sign-extended into the upper bits of the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string key(12, '0');
  for (int i = 11; i >= 0; --i) {
    // Filled from the right, lowest four bits first.
    key[static_cast<std::size_t>(i)] = kDigits[hash & 0xf];
    hash >>= 4;
  }
  return key;
}

}  // namespace quillora
