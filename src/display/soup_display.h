// The framed soup map: one character per cell, its glyph telling the
// warrior's length and its colour its size, origin or species; and the
// pieces of the status line under the frame.
#pragma once

#include <string>

#include "display/menu_state.h"
#include "platform/console.h"
#include "settings/program_context.h"
#include "soup/cell_naming.h"

namespace quillora {

// Row of the menu and status line under a soup of ysize rows.
int statusRowFor(int ysize);
// Column where the status line starts: centred under a wide soup, at least 1.
int statusColumnFor(int xsize);
// statusRow and statusColumn for the soup's size.
void computeStatusGeometry(ProgramContext& ctx);

// Draws the whole screen: frame, then every cell from the warrior files
// (cacheValid off, which also refills the display cache) or from the display
// cache. Sets soupHasWarriors and cacheValid.
// REQUIRES: menu.displayCache was created for the soup's size.
void drawSoup(const ProgramContext& ctx, MenuState& menu, Console& console);

// Draws cell (x, y); leaves the cell's colour set and the cursor hidden.
void drawCell(const ProgramContext& ctx, Console& console, int x, int y,
              int length, TagPair origin, TagPair species);

// Colour 1..14 of a cell under the current colormethod and colorshift.
int cellColour(const Settings& settings, int length, TagPair origin,
               TagPair species);

// The map character of a warrior of this length.
char cellGlyph(int length);

// Row statusRow - 2, column 1, cursor hidden, colour textcolor.
void parkCursor(const ProgramContext& ctx, Console& console);

// "03_05 vs 03_06: 112  80" — the stems and the two scores.
std::string battlePiece(const std::string& firstStem,
                        const std::string& secondStem, float firstScore,
                        float secondScore);
// "  03_05-->03_06"
std::string outcomePiece(const std::string& winnerStem,
                         const std::string& loserStem);
// " CS Gen: 4     "
std::string breedingPiece(bool crossed, bool newSpecies, float generation);

}  // namespace quillora
