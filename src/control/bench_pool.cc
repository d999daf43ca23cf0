/*
 * Breeds a ranked pool of warriors in battles against a fixed sample of the bench, and gives out
 * copies of the best as entrants. nextBattle and scored take turns: one makes a candidate and
 * names its next opponent, the other adds up its scores and, after the last opponent, ranks it by
 * their mean and saves the pool. take needs at least one member, so ready is asked first. A
 * half-fought candidate is not among the saved members, so a new BenchPool on the same directory
 * starts without it.
 */
#include "control/bench_pool.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "engine/mutation.h"
#include "engine/random_warrior.h"
#include "engine/warrior_family.h"
#include "soup/warrior_header_reader.h"

namespace quillora {
namespace {

constexpr std::string_view kPoolLine = ";pool ";

std::string memberPath(const std::string& dir, std::size_t i) {
  return dir + "/member-" + std::to_string(i + 1) + ".red";
}

std::string candidatePath(const std::string& dir) {
  return dir + "/candidate.red";
}

// Needs count of at least 1, since count - 1 would wrap at 0. A draw of 0.37 over 10 gives 3; a
// product that reaches 10 is held to 9.
std::size_t drawIndex(RandomSource& random, std::size_t count) {
  return std::min(count - 1, static_cast<std::size_t>(
                                 random.next() * static_cast<double>(count)));
}

// The instruction lines and start: what a battle sees of a warrior.
std::string programOf(std::string_view text) {
  std::string program;
  for (const RedcodeLine& line : programLines(text)) {
    program += formatRedcodeLine(line);
    program += '\n';
  }
  // The start counts too: the same lines entered at another place are another program.
  return program + std::to_string(programStart(text));
}

// The name, origin and species are placeholders until take writes a header with the cell's own.
std::string poolWarrior(const Settings& s, float generation,
                        const std::string& parents,
                        const std::vector<RedcodeLine>& lines, int start) {
  WarriorHeader header;
  header.name = "pool";
  header.origin = "pool";
  header.parents = parents;
  header.generation = generation;
  header.species = "pool";
  return newWarriorText(s, header, lines, start);
}

std::string randomPoolWarrior(const ProgramContext& ctx, RandomSource& random) {
  const Settings& s = ctx.settings;
  const int minimum = static_cast<int>(roundToWhole(s.minstartsize));
  // The + 1 counts both ends: sizes from 3 to 5 are three lengths.
  const int length =
      minimum + static_cast<int>(
                    intOf(static_cast<double>(random.next()) *
                          static_cast<double>(s.maxlen - s.minstartsize + 1)));
  std::vector<RedcodeLine> lines;
  for (int i = 0; i < length; ++i) {
    lines.push_back(randomRedcodeLine(ctx, random, length));
  }
  const int start = randomStart(ctx, random, length);
  return poolWarrior(s, 0, "random", lines, start);
}

// parent's lines mutated as a child's are, under the settings' chances.
std::string mutantOf(const ProgramContext& ctx, RandomSource& random,
                     const std::string& parent) {
  // One state runs through all the lines and on into mutateStart, so the lines must be done before
  // the start.
  MutationState state;
  std::string block;
  for (RedcodeLine line : programLines(parent)) {
    const std::string opcode = line.opcode;
    mutateLine(ctx, random, line, opcode, state);
    outputLine(ctx, random, line, state, block);
  }
  // Mutation may leave no line at all; one random line then keeps the program from being empty.
  if (state.length == 0) {
    block += formatRedcodeLine(randomRedcodeLine(ctx, random, 0));
    block += kLineEnd;
    state.length = 1;
  }
  const int start = mutateStart(ctx, random, programStart(parent), state);
  // The block is in the soup's format: read it back as lines.
  return poolWarrior(ctx.settings, scanWarriorHeader(parent).generation + 1,
                     "pool", programLines(block), start);
}

}  // namespace

BenchPool::BenchPool(const ProgramContext& ctx,
                     const std::vector<std::string>& bench, std::string dir)
    : ctx_(ctx), dir_(std::move(dir)) {
  std::error_code error;
  std::filesystem::create_directories(dir_, error);
  if (error) throw FileError{dir_, error.message()};
  const std::size_t n = std::min<std::size_t>(bench.size(), kPoolSample);
  for (std::size_t i = 0; i < n; ++i) {
    // Spreads the sample evenly over the bench: 4 out of 10 takes indexes 0, 2, 5 and 7. A bench
    // no larger than kPoolSample is taken whole.
    sample_.push_back(bench[i * bench.size() / n]);
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(kPoolSize); ++i) {
    std::string text;
    // A member file that cannot be read is passed over, and the later ones are still loaded.
    if (!readTextFile(memberPath(dir_, i), text)) continue;
    Member member;
    LineCursor lines(text);
    std::string_view line;
    while (lines.next(line)) {
      // The score line is kept out of the text, as writeMembers adds it again at each save.
      if (line.starts_with(kPoolLine)) {
        member.score = readNumber(line.substr(kPoolLine.size()));
      } else {
        member.text += line;
        member.text += kLineEnd;
      }
    }
    members_.push_back(std::move(member));
  }
  // Best first: the parent draw, the cut of the last member and take all rely on this order.
  std::stable_sort(
      members_.begin(), members_.end(),
      [](const Member& a, const Member& b) { return a.score > b.score; });
}

std::string BenchPool::makeCandidate(RandomSource& random) const {
  if (members_.size() < static_cast<std::size_t>(kPoolSize)) {
    return randomPoolWarrior(ctx_, random);
  }
  const std::size_t a = drawIndex(random, members_.size());
  const std::size_t b = drawIndex(random, members_.size());
  // The better ranked of two draws becomes the parent: 7 and 2 give member 2.
  const std::string& parent = members_[std::min(a, b)].text;
  std::string mutant;
  for (int i = 0; i < kPoolMutantTries; ++i) {
    mutant = mutantOf(ctx_, random, parent);
    // Whole texts would differ by their headers alone, so the programs are compared. After the
    // last try even an unchanged copy is returned.
    if (programOf(mutant) != programOf(parent)) break;
  }
  return mutant;
}

std::optional<std::pair<std::string, std::string>> BenchPool::nextBattle(
    RandomSource& random) {
  if (sample_.empty()) return std::nullopt;
  if (!candidate_) {
    candidate_ = makeCandidate(random);
    writeTextFile(candidatePath(dir_), *candidate_);
    fought_ = 0;
    sum_ = 0;
  }
  // Only scored moves fought_ on, so asking again before a score gives the same battle.
  return std::make_pair(candidatePath(dir_), sample_[fought_]);
}

void BenchPool::scored(float score) {
  sum_ += score;
  if (++fought_ < sample_.size()) return;
  Member member{std::move(*candidate_),
                sum_ / static_cast<float>(sample_.size())};
  candidate_.reset();
  if (members_.size() >= static_cast<std::size_t>(kPoolSize)) {
    // A full pool turns away a candidate that merely equals its last member.
    if (member.score <= members_.back().score) return;
    members_.pop_back();
  }
  // After the members of equal score: the elder keeps its rank.
  const auto at =
      std::upper_bound(members_.begin(), members_.end(), member.score,
                       [](float s, const Member& m) { return s > m.score; });
  // With scores 90, 70, 70, 50, a new 70 goes in at index 3.
  members_.insert(at, std::move(member));
  writeMembers();
}

void BenchPool::writeMembers() const {
  // The file number is the rank, and an insertion shifts those below it, so all are written again.
  for (std::size_t i = 0; i < members_.size(); ++i) {
    writeTextFile(memberPath(dir_, i), members_[i].text +
                                           std::string(kPoolLine) +
                                           numberTextBare(members_[i].score) +
                                           std::string(kLineEnd));
  }
}

bool BenchPool::ready(long fights) const {
  return !members_.empty() && fights - lastSent_ >= kPoolEvery;
}

std::optional<std::string> BenchPool::take(RandomSource& random,
                                           const CellFile& cell, long fights) {
  lastSent_ = fights;
  // The best is not removed, so a later take can send the same program under another name.
  const Member& best = members_.front();
  WarriorHeader header;
  header.name = cell.name;
  header.origin = cell.name;
  header.parents = "pool";
  header.generation = scanWarriorHeader(best.text).generation;
  header.species = entrantSpecies(ctx_, random, cell);
  return entrantText(
      newWarriorText(ctx_.settings, header, programLines(best.text),
                     programStart(best.text)),
      "pool " + numberTextBare(best.score), fights);
}

}  // namespace quillora
