/*
 * Keeps a folder of numbered warrior files and a matching list of their paths, oldest first. The
 * constructor rebuilds the list and the next number from the file names, offer remembers the best
 * winner of the current window and writes it out when the window closes, and opponentFor draws
 * from the list. The best so far is held only in memory, so a window cut short by the end of a run
 * adds no member.
 */
#include "control/opponent_archive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/text_file.h"
#include "battle/occasional_opponent.h"
#include "soup/warrior_header_reader.h"

namespace quillora {
namespace {

// Members are numbered in the order they came: 000001.red, 000002.red, ...
std::string memberName(long number) {
  char name[32];
  std::snprintf(name, sizeof name, "%06ld.red", number);
  return name;
}

}  // namespace

OpponentArchive::OpponentArchive(std::string dir) : dir_(std::move(dir)) {
  std::error_code error;
  std::filesystem::create_directories(dir_, error);
  if (error) throw FileError{dir_, error.message()};
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
    const std::string name = entry.path().filename().string();
    // Six digits and ".red" make ten characters; other files in the folder are neither listed nor
    // removed.
    if (name.size() == 10 && name.ends_with(".red") &&
        std::all_of(name.begin(), name.begin() + 6,
                    [](char c) { return c >= '0' && c <= '9'; })) {
      names.push_back(name);
    }
  }
  // With leading zeros, text order is number order, so the list starts with the oldest and next_
  // ends one past the highest number.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    members_.push_back(dir_ + "/" + name);
    next_ = std::stol(name.substr(0, 6)) + 1;
  }
}

std::string OpponentArchive::opponentFor(
    RandomSource& random, const std::string& neighbourPath) const {
  return occasionalOpponent(random, kArchiveChance, members_, neighbourPath);
}

void OpponentArchive::offer(const std::string& winnerText, long fights) {
  const WarriorHeader header = scanWarriorHeader(winnerText);
  const float value = header.wins * header.score;
  // On a tie the earlier winner stays.
  if (value > bestValue_) {
    bestValue_ = value;
    best_ = winnerText;
  }
  if (fights % kArchiveWindow != 0) return;
  const std::string path = dir_ + "/" + memberName(next_++);
  writeTextFile(path, best_);
  members_.push_back(path);
  // Starting below zero lets even a winner worth 0 open the next window.
  bestValue_ = -1;
  best_.clear();
  while (members_.size() > static_cast<std::size_t>(kArchiveSize)) {
    deleteFile(members_.front());
    members_.erase(members_.begin());
  }
}

}  // namespace quillora
