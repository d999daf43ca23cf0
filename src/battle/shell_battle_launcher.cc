#include "battle/shell_battle_launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/text_file.h"
#include "battle/command_lines.h"

namespace quillora {
namespace {

// The first kScoreTextLimit bytes of a regular file; nullopt when it cannot
// be opened or is something else (a pipe would block, a device not end).
std::optional<std::string> readScoreText(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> text;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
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
  ShellBattle(std::unique_ptr<ShellJob> job, std::string scoreFile,
              std::string commandLine)
      : job_(std::move(job)),
        scoreFile_(std::move(scoreFile)),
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
    if (end.started) run.scoreText = readScoreText(scoreFile_);
    return run;
  }

 private:
  std::unique_ptr<ShellJob> job_;  // null: the old score file stayed
  std::string scoreFile_;
  std::string commandLine_;
};

}  // namespace

std::string slotScoreFile(const ProgramContext& ctx, int slot) {
  if (slot == 0) return ctx.scoreFile;
  return ctx.settings.tempbase + "." + std::to_string(slot) + ".sco";
}

std::unique_ptr<RunningBattle> ShellBattleLauncher::launch(
    int slot, const std::string& first, const std::string& second) {
  const std::string scoreFile =
      slot == 0 ? firstScoreFile_ : slotScoreFile(ctx_, slot);
  std::string line =
      battleCommandLine(ctx_.battlecmd, first, second, scoreFile);
  // Held open while its name goes, the old file is freed once the
  // simulator has started rather than before.
  HeldFile previous(scoreFile);
  if (!deleteFile(scoreFile) && canOpenForReading(scoreFile)) {
    return std::make_unique<ShellBattle>(nullptr, scoreFile, std::move(line));
  }
  std::unique_ptr<ShellJob> job = shell_.start(line);
  previous.release();
  return std::make_unique<ShellBattle>(std::move(job), scoreFile,
                                       std::move(line));
}

}  // namespace quillora
