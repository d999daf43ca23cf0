// Archive warriors as occasional opponents: a run keeps, in the folder
// archive/ of its soup folder, the strongest winner (by wins x score) of
// every kArchiveWindow fights, the last kArchiveSize of them, and with chance
// kArchiveChance a battle's second fighter is one of them, drawn at random,
// instead of the neighbour cell. The neighbour stands for the soup: when the
// archive warrior wins, the neighbour counts as the winner and the first
// cell receives its child; when the first cell wins, it breeds into the
// neighbour as usual. So old strength keeps pressing on the soup without
// copies of it in the soup. The archive outlives the run: the next run on
// the soup goes on with it.
#pragma once

#include <string>
#include <vector>

#include "platform/random_source.h"

namespace quillora {

inline constexpr const char* kArchiveDir = "archive";
inline constexpr int kArchiveSize = 20;
inline constexpr long kArchiveWindow = 1000;
inline constexpr float kArchiveChance = 0.1f;

class OpponentArchive {
 public:
  // Reads the members the folder dir holds. Throws FileError when dir cannot
  // be made.
  explicit OpponentArchive(std::string dir);

  // The second fighter of a battle whose neighbour is neighbourPath: with
  // chance kArchiveChance (one draw, none when the archive is empty) an
  // archive member drawn at random (a second draw), else neighbourPath.
  std::string opponentFor(RandomSource& random,
                          const std::string& neighbourPath) const;

  // The winner of the run's fight number fights, its text with its win
  // recorded. The strongest of a window becomes a member when the window
  // ends; the oldest member beyond kArchiveSize is removed. Throws FileError
  // when a member cannot be written.
  void offer(const std::string& winnerText, long fights);

  // The members' paths, oldest first.
  const std::vector<std::string>& members() const { return members_; }

 private:
  std::string dir_;
  std::vector<std::string> members_;
  long next_ = 1;  // the number of the next member's file
  std::string best_;
  float bestValue_ = -1;
};

}  // namespace quillora
