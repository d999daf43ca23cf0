#include "display/soup_display.h"

#include "base/errors.h"

namespace quillora {

void drawSoup(Context&, Console&) { throw GeneralError{}; }
void drawCell(const Context&, Console&, int, int, int, TagPair, TagPair) {
  throw GeneralError{};
}
int cellColour(const Settings&, int, TagPair, TagPair) { throw GeneralError{}; }
char cellGlyph(int) { throw GeneralError{}; }
void parkCursor(const Context&, Console&) { throw GeneralError{}; }
std::string battlePiece(const std::string&, const std::string&, float, float) {
  throw GeneralError{};
}
std::string outcomePiece(const std::string&, const std::string&) {
  throw GeneralError{};
}
std::string breedingPiece(bool, bool, float) { throw GeneralError{}; }

}  // namespace quillora
