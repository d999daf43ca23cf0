#include "soup/written_behind_cells.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "base/errors.h"
#include "base/text_file.h"
#include "base/thread_start.h"

namespace quillora {
namespace {

// Far above what a soup of thousands of cells holds; a soup of a million
// cells re-reads the files whose copies were dropped.
constexpr std::size_t kMaxHeldBytes = std::size_t{64} << 20;

// How long a replacement may wait for a writer. The writers look for work
// this often rather than being woken for each replacement: waking a sleeping
// thread is paid by the waker, the run's one loop, and on a virtual machine
// it cost that loop about 15 us a wake, a fifth of its time.
constexpr auto kWritePeriod = std::chrono::microseconds(250);

}  // namespace

WrittenBehindCells::WrittenBehindCells(std::vector<std::string> workingFiles,
                                       std::string landingFile)
    : landingFile_(std::move(landingFile)) {
  writers_.reserve(workingFiles.size());
  try {
    for (std::string& file : workingFiles) {
      writers_.push_back(
          startThread([this, file = std::move(file)] { writerLoop(file); }));
    }
  } catch (const GeneralError&) {
    // The writers already started end before the error goes on.
    endWriters();
    throw;
  }
}

WrittenBehindCells::~WrittenBehindCells() {
  {
    MutexLock lock(mutex_);
    landEverything();
  }
  endWriters();
}

void WrittenBehindCells::endWriters() {
  {
    MutexLock lock(mutex_);
    ending_ = true;
  }
  work_.notifyAll();
  for (std::thread& writer : writers_) writer.join();
}

bool WrittenBehindCells::read(const std::string& path, std::string& text) {
  {
    MutexLock lock(mutex_);
    const auto found = copies_.find(path);
    if (found != copies_.end()) {
      if (!found->second.text) return false;
      text = *found->second.text;
      return true;
    }
  }
  return readIn(path, text);
}

bool WrittenBehindCells::current(const std::string& path, std::string& text) {
  bool known = false;
  std::optional<FileStamp> seen;
  {
    MutexLock lock(mutex_);
    throwFailure();
    const auto found = copies_.find(path);
    if (found != copies_.end()) {
      const Copy& copy = found->second;
      // The file holds a replacement on its way once it has landed.
      if (copy.state != State::kLanded) {
        if (!copy.text) return false;
        text = *copy.text;
        return true;
      }
      known = true;
      seen = copy.stamp;
    }
  }
  // Only this thread changes a landed copy: it stays as looked at.
  if (known && fileStamp(path) == seen) return read(path, text);
  return readIn(path, text);
}

bool WrittenBehindCells::readIn(const std::string& path, std::string& text) {
  // Only this thread adds copies or replaces them, and a file whose copy
  // has landed has no write under way: the file can be read without the
  // lock.
  std::optional<std::string> read;
  FileStamp stamp;
  if (std::string content; readTextFile(path, content, stamp)) {
    read = std::move(content);
  }
  const bool found = read.has_value();
  MutexLock lock(mutex_);
  Copy& copy = copies_[path];
  if (copy.text) bytes_ -= copy.text->size();
  if (found) {
    text = *read;
    bytes_ += read->size();
  }
  copy.text = std::move(read);
  copy.stamp.reset();
  if (found) copy.stamp = stamp;
  keepWithinBudget();
  return found;
}

void WrittenBehindCells::replace(const std::string& path, std::string text) {
  MutexLock lock(mutex_);
  Copy& copy = copies_[path];
  if (copy.text) bytes_ -= copy.text->size();
  bytes_ += text.size();
  copy.text = std::move(text);
  switch (copy.state) {
    case State::kLanded:
      copy.state = State::kQueued;
      unlanded_.push_back(path);
      queue_.push_back(path);
      break;
    case State::kWriting:
      // Its writer writes the file again once the write under way ends, so
      // that two writes of one file never overlap.
      copy.state = State::kWritingThenQueued;
      break;
    case State::kQueued:
    case State::kWritingThenQueued:
      break;  // the queued write takes the newest text
  }
  keepWithinBudget();
}

void WrittenBehindCells::land(const std::vector<std::string>& paths) {
  MutexLock lock(mutex_);
  for (const std::string& path : paths) waitUntilLanded(path);
  throwFailure();
}

bool WrittenBehindCells::refresh(const std::string& path) {
  std::string text;
  return current(path, text);
}

void WrittenBehindCells::landAll() {
  MutexLock lock(mutex_);
  landEverything();
  throwFailure();
}

void WrittenBehindCells::writerLoop(const std::string& workingFile) {
  MutexLock lock(mutex_);
  for (;;) {
    if (queue_.empty() && !ending_) work_.waitFor(mutex_, kWritePeriod);
    if (queue_.empty()) {
      if (ending_) return;
      continue;
    }
    const std::string path = std::move(queue_.front());
    queue_.pop_front();
    writeOut(path, workingFile);
  }
}

void WrittenBehindCells::writeOut(const std::string& path,
                                  const std::string& workingFile) {
  // A copy being written is never dropped, and the map's elements stay where
  // they are as it grows: the copy outlives the unlocked write.
  Copy* const copy = &copies_[path];
  for (;;) {
    copy->state = State::kWriting;
    // Memory that runs out for the copy is this write's failure, thrown by
    // the run's next step, as a file that cannot be written is.
    std::exception_ptr failed;
    std::string text;
    try {
      text = *copy->text;
    } catch (...) {
      failed = std::current_exception();
    }
    mutex_.unlock();
    std::optional<FileStamp> stamp;
    if (!failed) {
      try {
        replaceFileAtomically(path, workingFile, text);
        stamp = fileStamp(path);
      } catch (...) {
        failed = std::current_exception();
      }
    }
    mutex_.lock();
    if (!failed) copy->stamp = stamp;
    if (failed && !failure_) failure_ = failed;
    if (copy->state != State::kWritingThenQueued || failed) break;
  }
  copy->state = State::kLanded;
  // Few files are on their way at a time.
  *std::find(unlanded_.begin(), unlanded_.end(), path) = unlanded_.back();
  unlanded_.pop_back();
  landed_.notifyAll();
}

bool WrittenBehindCells::landed(const std::string& path) const {
  return std::find(unlanded_.begin(), unlanded_.end(), path) == unlanded_.end();
}

void WrittenBehindCells::waitUntilLanded(const std::string& path) {
  if (landed(path)) return;
  // A write no writer has begun is done here at once: a writer may not look
  // for work for a while, and waking one costs as much as the write.
  const auto queued = std::find(queue_.begin(), queue_.end(), path);
  if (queued != queue_.end()) {
    queue_.erase(queued);
    writeOut(path, landingFile_);
    return;
  }
  // A writer has it in hand.
  while (!landed(path)) landed_.wait(mutex_);
}

void WrittenBehindCells::landEverything() {
  while (!queue_.empty()) {
    const std::string path = std::move(queue_.front());
    queue_.pop_front();
    writeOut(path, landingFile_);
  }
  while (!unlanded_.empty()) landed_.wait(mutex_);
}

void WrittenBehindCells::throwFailure() const {
  if (failure_) std::rethrow_exception(failure_);
}

void WrittenBehindCells::keepWithinBudget() {
  if (bytes_ <= kMaxHeldBytes) return;
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->second.state != State::kLanded) {
      ++it;
      continue;
    }
    if (it->second.text) bytes_ -= it->second.text->size();
    it = copies_.erase(it);
  }
}

}  // namespace quillora
