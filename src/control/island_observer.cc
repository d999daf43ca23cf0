/*
 * Links the soups of several processes into a ring: an island sends a strong warrior to the next
 * rank, queues the ones it receives until the run takes them, and reports its figures to rank 0,
 * which prints one line for all. Messages are received and timed reports made inside
 * stopRequested(), so a run has to call it regularly. leave() comes last and must be reached by
 * every island, since each waits there for the stop of all the others.
 */
#include "control/island_observer.h"

#include <cstdio>
#include <sstream>

#include "base/number_text.h"
#include "base/text_file.h"
#include "control/hall_summary_line.h"
#include "control/island_migrant.h"
#include "hall/hall_store.h"

namespace quillora {
namespace {

constexpr double kSecondsPerDay = 86400;

}  // namespace

IslandObserver::IslandObserver(const Context& ctx, MessagePassing& link,
                               Clock& clock, RandomSource& random,
                               Console& report, const IslandOptions& options)
    : ctx_(ctx),
      link_(link),
      clock_(clock),
      random_(random),
      report_(report),
      options_(options) {
  // childBred() divides by this number, so zero must not get through.
  if (options_.migrateEvery <= 0) options_.migrateEvery = kDefaultMigrateEvery;
}

void IslandObserver::runStarted() {
  lastStats_ = clock_.secondsSinceMidnight();
  lastReport_ = lastStats_;
}

void IslandObserver::childBred(const BredChild& child) {
  fights_ = child.fights;
  // A lone island would be its own neighbour, so it sends nothing.
  if (link_.size() < 2 || fights_ % options_.migrateEvery != 0) return;
  const std::optional<StrongCell> strong =
      strongestSampledCell(ctx_, random_, kStrongSampleSize);
  if (!strong) return;
  // The remainder closes the ring: rank 3 of 4 sends to (3 + 1) % 4 = 0.
  link_.send((link_.rank() + 1) % link_.size(), MessageKind::kWarrior,
             migrantText(strong->text, link_.rank(), fights_));
}

bool IslandObserver::stopRequested() {
  // Comes first so that a stop already waiting ends the run in this same call.
  poll();
  if (since(lastStats_) >= options_.statsSeconds) {
    sendFigures();
    lastStats_ = clock_.secondsSinceMidnight();
  }
  if (link_.rank() == 0 && since(lastReport_) >= options_.reportSeconds) {
    printArchipelagoLine();
  }
  if (othersEnded_) return true;
  // The file works by its absence: the run goes on while it can be opened and stops once it
  // cannot. An empty name turns the check off.
  return !options_.workingStopFile.empty() &&
         !canOpenForReading(options_.workingStopFile);
}

// Hands out one warrior a call, in order of arrival; the rest wait for later calls.
std::optional<std::string> IslandObserver::takeMigrant() {
  if (migrants_.empty()) return std::nullopt;
  std::string text = std::move(migrants_.front());
  migrants_.pop_front();
  return text;
}

void IslandObserver::leave() {
  // Sent ahead of the stops, so that over a link that keeps the order rank 0 has the last figures
  // before it ceases to wait.
  sendFigures();
  for (int r = 0; r < link_.size(); ++r) {
    if (r != link_.rank()) link_.send(r, MessageKind::kStop, "");
  }
  // Goes on receiving while it waits, since the other islands may still be sending. It ends when
  // all of them have said stop and its own messages are out; a lone island waits only for the
  // latter.
  for (;;) {
    poll();
    if (static_cast<int>(ended_.size()) >= link_.size() - 1 &&
        link_.sendsDone()) {
      break;
    }
    clock_.sleepMilliseconds(1);
  }
  if (link_.rank() == 0) printArchipelagoLine();
}

void IslandObserver::poll() {
  while (std::optional<Message> message = link_.receive()) take(*message);
}

void IslandObserver::take(const Message& message) {
  switch (message.kind) {
    case MessageKind::kStop:
      ended_.insert(message.from);
      // One island's stop ends the run here too, while ended_ gathers who has stopped for leave()
      // to count.
      othersEnded_ = true;
      break;
    case MessageKind::kWarrior:
      migrants_.push_back(message.body);
      break;
    case MessageKind::kStats: {
      // "<fights> <strength> <wins> <score> <file>", the file last since
      // its name may hold blanks.
      std::istringstream in(message.body);
      Figures f;
      // Figures that do not parse are dropped, and the sender's earlier ones stay in force.
      if (!(in >> f.fights >> f.strength >> f.wins >> f.score)) break;
      in >> std::ws;
      std::getline(in, f.where);
      figures_[message.from] = f;
      break;
    }
  }
}

// Draws a new sample each time, so the strength is that of the best cell sampled and can fall
// between reports. The draws come from the same random source as those for migrants.
IslandObserver::Figures IslandObserver::ownFigures() {
  Figures f;
  f.fights = fights_;
  if (std::optional<StrongCell> strong =
          strongestSampledCell(ctx_, random_, kStrongSampleSize)) {
    f.strength = strong->wins * strong->score;
    f.wins = strong->wins;
    f.score = strong->score;
    f.where = strong->path;
  }
  return f;
}

void IslandObserver::sendFigures() {
  const Figures f = ownFigures();
  if (link_.rank() == 0) {
    // Rank 0 files its own figures directly instead of sending itself a message.
    figures_[0] = f;
    return;
  }
  std::ostringstream body;
  body << f.fights << ' ' << f.strength << ' ' << f.wins << ' ' << f.score
       << ' ' << f.where;
  link_.send(0, MessageKind::kStats, body.str());
}

// The own count is current, the others are as last reported. The own entry is skipped so as not to
// count twice: 1200 own fights, an own entry of 1000 and another island's 900 make 2100.
long IslandObserver::archipelagoFights() const {
  long total = fights_;
  for (const auto& [rank, f] : figures_) {
    if (rank != link_.rank()) total += f.fights;
  }
  return total;
}

void IslandObserver::printArchipelagoLine() {
  figures_[0].fights = fights_;
  const long total = archipelagoFights();
  const Figures* best = nullptr;
  for (const auto& [rank, f] : figures_) {
    // Figures with a strength below zero are passed over, and the first met of equals is kept.
    if (f.strength >= 0 && (best == nullptr || f.strength > best->strength)) {
      best = &f;
    }
  }
  const double seconds = since(lastReport_);
  // Covers the time since the last line only: from 1000 to 4000 fights in 60 seconds is 50.0. No
  // time passed gives 0 and avoids the division.
  const double rate =
      seconds > 0 ? static_cast<double>(total - fightsAtLastReport_) / seconds
                  : 0;
  char rateText[32];
  std::snprintf(rateText, sizeof rateText, "%.1f", rate);
  std::string line = "Archipelago: " + std::to_string(link_.size()) +
                     (link_.size() == 1 ? " island, " : " islands, ") +
                     std::to_string(total) + " fights, " + rateText +
                     " fights/s, best ";
  const std::vector<HallEntry> hall =
      options_.hallDir.empty() ? std::vector<HallEntry>{}
                               : HallStore(options_.hallDir, 1).entries();
  // A measured hall score takes precedence over soup figures, which only tell how a warrior did
  // against its neighbours.
  if (!hall.empty()) {
    line += numberTextBare(hall.front().score) + " (" +
            setAndRounds(hall.front().against) + ") " + options_.hallDir + "/" +
            hall.front().fileName;
  } else if (best == nullptr) {
    line += "none yet";
  } else {
    line += "in the soups " + numberTextBare(best->wins) + " wins at score " +
            numberTextBare(best->score) + " against its neighbours in " +
            best->where;
  }
  report_.print(line, true);
  lastReport_ = clock_.secondsSinceMidnight();
  fightsAtLastReport_ = total;
}

double IslandObserver::since(double earlier) {
  double seconds = clock_.secondsSinceMidnight() - earlier;
  // The clock starts again at midnight: from 86390 to 20 is -86370, and a day added makes 30. This
  // holds for spans shorter than a day.
  if (seconds < 0) seconds += kSecondsPerDay;
  return seconds;
}

}  // namespace quillora
