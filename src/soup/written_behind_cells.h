// A run's warrior files held in memory and written behind it. A read is
// answered from memory when the file was read or replaced since its copy was
// last dropped; a replacement changes the copy at once and reaches its file
// on a writer thread of the store, whole (through the writer's own working
// file, as replaceFileAtomically does), so the run's loop never waits for
// the file system. Each copy keeps the stamp its file had when the store
// last read or wrote it, so that a look at the file tells whether someone
// else has written it since. Whoever else reads a file (a simulator
// process) first lets its last replacement land; a battle fought in the
// program takes the current text instead. One thread uses a store; its
// writers are its own.
#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/mutex.h"
#include "base/text_file.h"
#include "soup/cell_store.h"

namespace quillora {

class WrittenBehindCells final : public CellStore {
 public:
  // One writer thread for each working file; the working files lie in the
  // directory of the files the store replaces. The caller's own thread
  // writes a file it waits for through landingFile when no writer has
  // taken it yet.
  WrittenBehindCells(std::vector<std::string> workingFiles,
                     std::string landingFile);
  // Lands every replacement (a failure is dropped: the file keeps its old
  // text) and ends the writers.
  ~WrittenBehindCells() override;
  WrittenBehindCells(const WrittenBehindCells&) = delete;
  WrittenBehindCells& operator=(const WrittenBehindCells&) = delete;

  // A failed write is thrown (as the FileError it was) only by current,
  // refresh, land and landAll: the calls of the run's own loop, outside the
  // breeding step, whose failures are its own.
  bool read(const std::string& path, std::string& text) override
      EXCLUDES(mutex_);
  // A replacement on its way is the text; a landed copy is, while its file
  // keeps the stamp the store saw; else the file is read again.
  bool current(const std::string& path, std::string& text) override
      EXCLUDES(mutex_);
  // Each writer has its working file.
  void replace(const std::string& path, std::string text) override
      EXCLUDES(mutex_);
  bool refresh(const std::string& path) override EXCLUDES(mutex_);
  void land(const std::vector<std::string>& paths) override EXCLUDES(mutex_);
  void landAll() override EXCLUDES(mutex_);

 private:
  enum class State { kLanded, kQueued, kWriting, kWritingThenQueued };
  struct Copy {
    std::optional<std::string> text;  // nullopt: no file to read
    State state = State::kLanded;
    // The file's when the store last read or wrote it; nullopt: no file.
    std::optional<FileStamp> stamp;
  };

  void writerLoop(const std::string& workingFile) EXCLUDES(mutex_);
  // Tells the writers to end and waits for them.
  void endWriters() EXCLUDES(mutex_);
  // Writes the queued or newly taken path through workingFile, letting go
  // of the lock meanwhile, until its copy stays as written; then marks it
  // landed.
  void writeOut(const std::string& path, const std::string& workingFile)
      REQUIRES(mutex_);
  void waitUntilLanded(const std::string& path) REQUIRES(mutex_);
  bool landed(const std::string& path) const REQUIRES(mutex_);
  void throwFailure() const REQUIRES(mutex_);
  // Reads the file into its copy. REQUIRES: the copy, if any, landed.
  bool readIn(const std::string& path, std::string& text) EXCLUDES(mutex_);
  // Writes what no writer has taken on the caller's thread and waits for
  // the rest.
  void landEverything() REQUIRES(mutex_);
  // Drops the copies of landed files once they hold too much.
  void keepWithinBudget() REQUIRES(mutex_);

  // Fixed when made.
  const std::string landingFile_;

  // Shared by the caller's thread and the writers.
  Mutex mutex_;
  CondVar work_;    // the end (writers look for work now and then)
  CondVar landed_;  // a file landed
  std::unordered_map<std::string, Copy> copies_ GUARDED_BY(mutex_);
  std::deque<std::string> queue_ GUARDED_BY(mutex_);
  std::vector<std::string> unlanded_ GUARDED_BY(mutex_);
  std::size_t bytes_ GUARDED_BY(mutex_) = 0;
  std::exception_ptr failure_ GUARDED_BY(mutex_);
  bool ending_ GUARDED_BY(mutex_) = false;

  // The caller's thread: started when made, joined at the end.
  std::vector<std::thread> writers_;
};

}  // namespace quillora
