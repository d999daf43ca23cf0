#include "battle/shell_battle_launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/text_file.h"
#include "battle/command_lines.h"

namespace quillora {
namespace {

// The first kScoreTextLimit bytes of a regular file from offset on; nullopt
// when it cannot be opened or is something else (a pipe would block, a
// device not end).
std::optional<std::string> readScoreText(const std::string& path,
                                         off_t offset) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> text;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      ::lseek(fd, offset, SEEK_SET) == offset) {
    std::string read(kScoreTextLimit, '\0');
    std::size_t size = 0;
    while (size < read.size()) {
      const ssize_t n = ::read(fd, read.data() + size, read.size() - size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      size += static_cast<std::size_t>(n);
    }
    read.resize(size);
    text = std::move(read);
  }
  ::close(fd);
  return text;
}

class ShellBattle final : public RunningBattle {
 public:
  // The run's score text is what it wrote into scoreFile after offset.
  ShellBattle(std::unique_ptr<ShellJob> job, std::string scoreFile,
              off_t offset, std::string commandLine)
      : job_(std::move(job)),
        scoreFile_(std::move(scoreFile)),
        offset_(offset),
        commandLine_(std::move(commandLine)) {}

  std::vector<int> descriptors() const override {
    return job_ ? job_->descriptors() : std::vector<int>();
  }
  bool advance() override { return !job_ || job_->advance(); }
  void kill() override {
    if (job_) job_->kill();
  }
  BattleRun finish() override {
    BattleRun run;
    run.commandLine = commandLine_;
    if (!job_) return run;
    const ShellJobEnd end = job_->finish();
    run.errorOutput = end.errorOutput;
    if (end.started) run.scoreText = readScoreText(scoreFile_, offset_);
    return run;
  }

 private:
  std::unique_ptr<ShellJob> job_;  // null: the old score file stayed
  std::string scoreFile_;
  off_t offset_;
  std::string commandLine_;
};

// The size of the file at path, 0 when there is none.
off_t sizeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_size : 0;
}

}  // namespace

std::string slotScoreFile(const ProgramContext& ctx, int slot) {
  if (slot == 0) return ctx.scoreFile;
  return ctx.settings.tempbase + "." + std::to_string(slot) + ".sco";
}

std::string slotBenchFile(const std::string& benchFile, int slot) {
  if (slot == 0) return benchFile;
  return benchFile + "." + std::to_string(slot);
}

ShellWorkFiles programWorkFiles(const ProgramContext& ctx) {
  return {ctx.scoreFile, ctx.settings.tempbase + ".out"};
}

std::unique_ptr<RunningBattle> ShellBattleLauncher::launch(
    int slot, BattleKind kind, const std::string& first,
    const std::string& second) {
  const bool bench = kind == BattleKind::kBenchmark;
  const std::string scoreFile = bench ? slotBenchFile(files_.benchFile, slot)
                                : slot == 0 ? files_.scoreFile
                                            : slotScoreFile(ctx_, slot);
  used_.insert(scoreFile);
  if (bench) {
    // The benchmark's command appends, and its owner reads the whole file
    // later (key B's report): the run's text is what it adds.
    const off_t offset = sizeOf(scoreFile);
    std::string line = benchBattleCommandLine(
        buildBenchCommand(ctx_.settings, first), second, scoreFile);
    return std::make_unique<ShellBattle>(shell_.start(line), scoreFile, offset,
                                         std::move(line));
  }
  std::string line =
      battleCommandLine(ctx_.battlecmd, first, second, scoreFile);
  // Held open while its name goes, the old file is freed once the
  // simulator has started rather than before.
  HeldFile previous(scoreFile);
  if (!deleteFile(scoreFile) && canOpenForReading(scoreFile)) {
    return std::make_unique<ShellBattle>(nullptr, scoreFile, 0,
                                         std::move(line));
  }
  std::unique_ptr<ShellJob> job = shell_.start(line);
  previous.release();
  return std::make_unique<ShellBattle>(std::move(job), scoreFile, 0,
                                       std::move(line));
}

bool ShellBattleLauncher::removeWorkFiles() {
  if (!files_.scoreFile.empty()) used_.insert(files_.scoreFile);
  bool allGone = true;
  for (const std::string& file : used_) {
    std::error_code ignored;
    allGone = (deleteFile(file) || !std::filesystem::exists(file, ignored)) &&
              allGone;
  }
  used_.clear();
  return allGone;
}

}  // namespace quillora
