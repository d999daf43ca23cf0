/*
 * Checks, rank by rank, the text that varyIslandSettings returns and the settings it leaves,
 * against an untouched copy of the same start. Ranks 6 and 7 show that the variations repeat after
 * the sixth.
 */
#include "control/island_settings.h"

#include <gtest/gtest.h>

namespace quillora {

TEST(IslandSettingsTest, EachRankBreedsWithAVariationOfItsOwn) {
  struct Case {
    int rank;
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing and get both settings
    // as arguments.
    void (*expect)(const Settings& base, const Settings& s);
  };
  const Case cases[] = {
      {0, "",
       [](const Settings& base, const Settings& s) { EXPECT_EQ(s, base); }},
      {1, "crossmode 4 (a mate among any neighbours)",
       [](const Settings&, const Settings& s) { EXPECT_EQ(s.crossmode, 4); }},
      {2, "rounds 200",
       [](const Settings&, const Settings& s) { EXPECT_EQ(s.rounds, 200); }},
      {3, "the mutation chances doubled",
       [](const Settings& base, const Settings& s) {
         // An exact doubling holds only for chances of at most 0.5, as larger ones meet the cap.
         EXPECT_FLOAT_EQ(s.instchance, 2 * base.instchance);
         EXPECT_FLOAT_EQ(s.endchance, 2 * base.endchance);
         // A chance of 0.6 doubled is certain, not more.
         EXPECT_FLOAT_EQ(s.dataAchance, 1.0f);
         // This chance is not among those scaled together, so it must stay as it was.
         EXPECT_EQ(s.duplinechance, base.duplinechance);
       }},
      {4, "the mutation chances halved",
       [](const Settings& base, const Settings& s) {
         EXPECT_FLOAT_EQ(s.deletechance, base.deletechance / 2);
         EXPECT_FLOAT_EQ(s.dataBchance, base.dataBchance / 2);
       }},
      {5, "flipitemchance 0 (crossover between lines only)",
       [](const Settings&, const Settings& s) {
         EXPECT_EQ(s.flipitemchance, 0);
       }},
      // The rows come round again.
      {6, "",
       [](const Settings& base, const Settings& s) { EXPECT_EQ(s, base); }},
      {7, "crossmode 4 (a mate among any neighbours)",
       [](const Settings&, const Settings& s) { EXPECT_EQ(s.crossmode, 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    Settings base;
    // Set above 0.5 so that doubling reaches the cap.
    base.dataAchance = 0.6f;
    Settings s = base;
    EXPECT_EQ(varyIslandSettings(s, c.rank), c.what);
    c.expect(base, s);
  }
}

}  // namespace quillora
