/*
 * Ties each variant's name and help line to its flag, held as a pointer to member, so that one row
 * serves whichever BreedingVariants object it is applied to.
 */
#include "engine/breeding_variants.h"

namespace quillora {
namespace {

// The pointer, not the position, links a row to its flag: reordering rows changes only the
// listing. Rates in the help are plain text; "1 battle in 4" restates kYardstickChance, 0.25, and
// must be changed with it.
constexpr BreedingVariantRow kVariants[] = {
    {"close-rounds", "a close battle fought 3 more times, decided by the mean",
     &BreedingVariants::closeRounds},
    {"archive-opponents", "1 battle in 10 against a winner kept in archive/",
     &BreedingVariants::archiveOpponents},
    {"tournament", "the parent: best of the winner and 2 of the loser's ring",
     &BreedingVariants::tournament},
    {"adaptive-mutation", "mutation chances follow the children's diversity",
     &BreedingVariants::adaptiveMutation},
    {"yardstick-opponents", "1 battle in 4 against a member of the hall's set",
     &BreedingVariants::yardstickOpponents},
    {"yardstick-judge", "1 fight in 4 judged by scores against the hall's set",
     &BreedingVariants::yardstickJudge},
    {"elite-grid", "the best of each class x length sent back to weak spots",
     &BreedingVariants::eliteGrid},
    {"hall-crossover", "a child of 2 hall warriors of other families, 1 in 500",
     &BreedingVariants::hallCrossover},
    {"bench-pool", "a pool bred against the hall's set seeds the soup",
     &BreedingVariants::benchPool},
    {"strong-tables", "new lines drawn from what nanozoo's strongest use",
     &BreedingVariants::strongTables},
    {"island-settings", "with --islands, each island its own settings",
     &BreedingVariants::islandSettings},
};

}  // namespace

// The span views a constant array of static storage, so callers may keep it.
std::span<const BreedingVariantRow> breedingVariantTable() { return kVariants; }

}  // namespace quillora
