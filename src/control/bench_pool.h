// A small pool of warriors beside the soup, bred against a benchmark as the
// evolvers that fill the public hills breed: each candidate (a random
// warrior while the pool is not full, else a mutant of the better of two
// members drawn at random) fights kPoolSample members of the hall's set,
// one battle each, and takes the place of the pool's weakest member when
// its mean score is above that member's. Every kPoolEvery fights the pool's
// best goes into the soup (where the soup is weak, soup_entrant.h) as a
// new line of descent. The pool's battles are fought in the run's own
// slots (pool_battles.h), so that they cost the run's time, not more. The
// pool lives in the folder pool/ of the soup folder (member-1.red ...,
// each with a ";pool <score>" line, and the candidate's file) and outlives
// the run.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control/soup_entrant.h"
#include "settings/program_context.h"

namespace quillora {

inline constexpr const char* kPoolDir = "pool";
inline constexpr int kPoolSize = 8;
inline constexpr int kPoolSample = 8;
inline constexpr long kPoolEvery = 1000;
// A mutant that came out as its parent is drawn again, at most this often.
inline constexpr int kPoolMutantTries = 16;

class BenchPool final : public EntrantSource {
 public:
  struct Member {
    std::string text;  // without its ";pool" line
    float score = 0;   // its mean score against the sample
  };

  // bench: the set's warriors' paths, of which kPoolSample spread evenly
  // over them make the sample (all of a smaller set). Reads the members
  // that dir holds. Throws FileError when dir cannot be made.
  BenchPool(const ProgramContext& ctx, const std::vector<std::string>& bench,
            std::string dir);

  // The next battle the pool wants fought, its candidate first, making a
  // new candidate (and its file) when the last is decided; the same battle
  // again until it is scored (one abandoned is fought anew); nullopt for an
  // empty set.
  std::optional<std::pair<std::string, std::string>> nextBattle(
      RandomSource& random);
  // The candidate's score in the battle nextBattle gave. Throws FileError
  // when a member's file cannot be written.
  void scored(float score);

  bool ready(long fights) const override;
  std::optional<std::string> take(RandomSource& random, const CellFile& cell,
                                  long fights) override;

  // Best first.
  const std::vector<Member>& members() const { return members_; }
  const std::vector<std::string>& sample() const { return sample_; }

 private:
  std::string makeCandidate(RandomSource& random) const;
  void writeMembers() const;

  const ProgramContext& ctx_;
  std::string dir_;
  std::vector<std::string> sample_;
  std::vector<Member> members_;
  std::optional<std::string> candidate_;  // its text, while it is fought
  std::size_t fought_ = 0;                // its battles scored
  float sum_ = 0;
  long lastSent_ = 0;
};

}  // namespace quillora
