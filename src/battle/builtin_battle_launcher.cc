/*
 * Fights battles in threads of this process, one thread per slot, made when the slot is first
 * used. launch loads both warriors and posts a Job to the slot's thread, or passes the battle to
 * the fallback. The thread writes the result into the Job, and the BuiltinRun that launch returned
 * reads it once done is set. A slot's battle must be done before the next is posted, and a
 * BuiltinRun must not outlive the launcher that owns its Slot.
 */
#include "battle/builtin_battle_launcher.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <exception>
#include <thread>
#include <utility>

#include "base/errors.h"
#include "base/mutex.h"
#include "base/text_file.h"
#include "base/thread_start.h"
#include "mars/battle.h"
#include "mars/brief_output.h"
#include "platform/shell.h"

namespace quillora {
namespace {

// One battle handed to a slot's thread, and what it left.
struct Job {
  mars::BattleOptions options;
  std::shared_ptr<const mars::Warrior> first;
  std::shared_ptr<const mars::Warrior> second;
  std::uint64_t seed = 0;
  std::atomic<bool> cancel{false};
  // Set by the slot's thread before it tells the end.
  std::optional<std::string> output;
  std::exception_ptr error;
  // Set after output and error are written, so a thread that reads true here may read both without
  // the mutex.
  std::atomic<bool> done{false};
};

// Positions drawn from a battle's seed, the same on every slot: splitmix64,
// which costs nothing to seed for each battle.
class SeededPositions final : public mars::PositionSource {
 public:
  explicit SeededPositions(std::uint64_t seed) : state_(seed) {}
  // Gives a position from 0 to count - 1, so count must be above 0; a count of 1 gives 0 whatever
  // the state. The seed alone fixes the whole sequence.
  int below(int count) override {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<int>(z % static_cast<std::uint64_t>(count));
  }

 private:
  std::uint64_t state_;
};

}  // namespace

// A slot's thread and simulator state, and the eventfd that tells the end
// of each of its battles.
class BuiltinBattleLauncher::Slot {
 public:
  Slot() : event_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (event_ < 0) throw resourceError("get a descriptor", errno);
    try {
      // Started in the body, once the members that work() uses are built. If this throws, the
      // destructor does not run, hence the close below.
      thread_ = startThread([this] { work(); });
    } catch (...) {
      ::close(event_);
      throw;
    }
  }
  // A job in hand is cancelled, not dropped: work() ends it, clears job_ and only then returns.
  // The join must precede the close, since the thread writes to the eventfd after its last job.
  ~Slot() {
    {
      const MutexLock lock(mutex_);
      stopping_ = true;
      if (job_) job_->cancel = true;
    }
    wake_.notifyAll();
    thread_.join();
    ::close(event_);
  }

  int event() const { return event_; }

  // REQUIRES: the slot's last job is done.
  void post(std::shared_ptr<Job> job) EXCLUDES(mutex_) {
    {
      const MutexLock lock(mutex_);
      job_ = std::move(job);
    }
    wake_.notifyAll();
  }

  // Waits until job is done.
  void waitFor(const Job& job) EXCLUDES(mutex_) {
    const MutexLock lock(mutex_);
    while (!job.done) ended_.wait(mutex_);
  }

  void drain() const {
    std::uint64_t count = 0;
    while (::read(event_, &count, sizeof count) < 0 && errno == EINTR) {
    }
  }

 private:
  void work() EXCLUDES(mutex_) {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        const MutexLock lock(mutex_);
        while (!stopping_ && job_ == nullptr) wake_.wait(mutex_);
        if (stopping_ && job_ == nullptr) return;
        // job_ stays set during the fight so that the destructor can reach its cancel flag. The
        // mutex is released first, or the destructor would block for a whole battle.
        job = job_;
      }
      // A resource error stays in the job, for the launching thread.
      try {
        SeededPositions positions(job->seed);
        const mars::BattleResult result = mars_.fight(
            job->options, *job->first, *job->second, &positions, &job->cancel);
        if (!result.cancelled) {
          job->output = mars::briefOutput(*job->first, *job->second, result);
        }
      } catch (...) {
        job->error = std::current_exception();
      }
      {
        const MutexLock lock(mutex_);
        // Both changes are made under one lock: waitFor cannot miss the end between its test and
        // its wait, and a post from a thread that has already seen done waits until job_ is
        // cleared, so the new job is not wiped out.
        job->done = true;
        job_.reset();
      }
      ended_.notifyAll();
      const std::uint64_t one = 1;
      while (::write(event_, &one, sizeof one) < 0 && errno == EINTR) {
      }
    }
  }

  const int event_;
  Mutex mutex_;
  CondVar wake_;   // a job posted, or the end
  CondVar ended_;  // a job done
  std::shared_ptr<Job> job_ GUARDED_BY(mutex_);
  bool stopping_ GUARDED_BY(mutex_) = false;
  // The slot's thread's alone.
  mars::Mars mars_;
  std::thread thread_;
};

namespace {

class BuiltinRun final : public RunningBattle {
 public:
  BuiltinRun(BuiltinBattleLauncher::Slot& slot, std::shared_ptr<Job> job,
             std::string commandLine)
      : slot_(slot),
        job_(std::move(job)),
        commandLine_(std::move(commandLine)) {}
  // A run dropped before finish still occupies its slot's thread, so it is cancelled and waited
  // for; the slot is then free for the next post.
  ~BuiltinRun() override {
    if (!finished_) {
      kill();
      slot_.waitFor(*job_);
      slot_.drain();
    }
  }

  std::vector<int> descriptors() const override {
    if (job_->done) return {};
    return {slot_.event()};
  }
  bool advance() override {
    // A count the thread left after an earlier battle's end goes too.
    slot_.drain();
    // Read after the drain: a battle that ends in between leaves its count in the eventfd, which
    // wakes the next wait. In the other order the drain could swallow the count of an end not yet
    // seen.
    if (!job_->done) return false;
    if (job_->error) {
      const std::exception_ptr error = job_->error;
      job_->error = nullptr;
      std::rethrow_exception(error);
    }
    return true;
  }
  void kill() override { job_->cancel = true; }
  BattleRun finish() override {
    slot_.waitFor(*job_);
    slot_.drain();
    finished_ = true;
    BattleRun run;
    run.commandLine = commandLine_;
    if (!job_->cancel) run.scoreText = job_->output;
    return run;
  }

 private:
  BuiltinBattleLauncher::Slot& slot_;
  std::shared_ptr<Job> job_;
  std::string commandLine_;
  bool finished_ = false;
};

}  // namespace

// Two placeholder names complete the command line for the parser. Exactly two warriors must come
// out, so a list that already names one is refused, as is one without brief output.
std::optional<mars::BattleOptions> builtinOptions(
    const std::vector<std::string>& arguments) {
  std::vector<std::string> full = arguments;
  full.push_back("first");
  full.push_back("second");
  const mars::PmarsCommand command = mars::parsePmarsOptions(full);
  if (!command.error.empty() || command.warriorFiles.size() != 2 ||
      !command.options.brief) {
    return std::nullopt;
  }
  return command.options;
}

// The option lists are parsed once, here. A list that the built-in refuses leaves nullopt, which
// sends each battle of that kind to the fallback.
BuiltinBattleLauncher::BuiltinBattleLauncher(
    const Commands& commands, std::string displayName,
    std::unique_ptr<WarriorLoader> loader,
    std::unique_ptr<BattleLauncher> fallback,
    std::function<std::uint64_t()> seeds)
    : evolution_(builtinOptions(commands.evolution)),
      benchmark_(builtinOptions(commands.benchmark)),
      commands_(commands),
      displayName_(std::move(displayName)),
      loader_(std::move(loader)),
      fallback_(std::move(fallback)),
      seeds_(std::move(seeds)) {}

BuiltinBattleLauncher::~BuiltinBattleLauncher() = default;

std::unique_ptr<RunningBattle> BuiltinBattleLauncher::launch(
    int slot, BattleKind kind, const std::string& first,
    const std::string& second) {
  const bool bench = kind == BattleKind::kBenchmark;
  const std::optional<mars::BattleOptions>& options =
      bench ? benchmark_ : evolution_;
  std::string firstText;
  std::string secondText;
  std::shared_ptr<const mars::Warrior> one;
  std::shared_ptr<const mars::Warrior> two;
  const auto textOf = [this](const std::string& path, std::string& text) {
    return cells_ != nullptr ? cells_->current(path, text)
                             : readTextFile(path, text);
  };
  if (options && textOf(first, firstText) && textOf(second, secondText)) {
    one = loader_->load(first, firstText, cells_);
    two = loader_->load(second, secondText, cells_);
  }
  // Both warriors are set only when options holds a value, so the first two tests guard its
  // dereference. The fallback is given paths, so lent cells land both files before it starts.
  if (!one || !two || !mars::battleError(*options, *one, *two).empty()) {
    ++fallbacks_;
    if (cells_ != nullptr) cells_->land({first, second});
    return fallback_->launch(slot, kind, first, second);
  }
  const std::size_t index = static_cast<std::size_t>(slot);
  if (slots_.size() <= index) slots_.resize(index + 1);
  // Held by pointer, so that growing slots_ for a higher slot does not move a Slot that a
  // BuiltinRun refers to.
  if (!slots_[index]) slots_[index] = std::make_unique<Slot>();
  auto job = std::make_shared<Job>();
  job->options = *options;
  job->first = std::move(one);
  job->second = std::move(two);
  if (options->positions == mars::Positions::kRandom) job->seed = seeds_();
  // For the message about a battle without a score: pmars's command line.
  std::string line = displayName_;
  for (const std::string& option :
       bench ? commands_.benchmark : commands_.evolution) {
    line += ' ';
    line += option;
  }
  for (const std::string* path : {&first, &second}) {
    line += ' ';
    line += quoteShellArgument(*path);
  }
  slots_[index]->post(job);
  return std::make_unique<BuiltinRun>(*slots_[index], std::move(job),
                                      std::move(line));
}

}  // namespace quillora
