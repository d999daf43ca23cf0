// What the main menu keeps between its keys: the cursor cell and the display
// cache with its flags, from which the soup map is redrawn.
#pragma once

#include "display/display_cache.h"

namespace quillora {

struct MenuState {
  int cursorX = 1;
  int cursorY = 1;
  bool cacheValid = false;
  bool soupHasWarriors = false;
  DisplayCache displayCache;
};

}  // namespace quillora
