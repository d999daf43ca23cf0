// What pmars -b prints on standard output after a two-warrior battle.
#pragma once

#include <string>

#include "mars/battle.h"
#include "mars/redcode.h"

namespace quillora::mars {

// "NAME by AUTHOR scores N" for each warrior, then "Results: W L T" (the
// first warrior's wins, losses and ties), each line ending in a newline; ""
// after a battle of no rounds, where pmars prints nothing.
std::string briefOutput(const Warrior& first, const Warrior& second,
                        const BattleResult& result);

}  // namespace quillora::mars
