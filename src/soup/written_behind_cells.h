// A run's warrior files held in memory and written behind it. A read is
// answered from memory when the file was read or replaced since it was last
// forgotten; a replacement changes the copy at once and reaches its file on
// a writer thread of the store, whole (through the writer's own working
// file, as replaceFileAtomically does), so the run's loop never waits for
// the file system. Whoever else reads a file (a battle) first lets its last
// replacement land. One thread uses a store; its writers are its own.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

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

  // A failed write is thrown (as the FileError it was) only by land,
  // landAll and refresh: the calls of the run's own loop, outside the
  // breeding step, whose failures are its own.
  bool read(const std::string& path, std::string& text) override;
  // tempPath is not used: each writer has its working file.
  void replace(const std::string& path, const std::string& tempPath,
               std::string text) override;

  bool writesBehind() const override { return true; }
  void land(const std::vector<std::string>& paths) override;
  // Drops the file's copy, after its replacement has landed.
  void forget(const std::string& path) override;
  void landAll() override;
  bool refresh(const std::string& path) override;

 private:
  enum class State { kLanded, kQueued, kWriting, kWritingThenQueued };
  struct Copy {
    std::optional<std::string> text;  // nullopt: no file to read
    State state = State::kLanded;
  };

  void writerLoop(const std::string& workingFile);
  // Tells the writers to end and waits for them.
  void endWriters();
  // Writes the queued or newly taken path through workingFile, outside the
  // lock, until its copy stays as written; then marks it landed.
  void writeOut(std::unique_lock<std::mutex>& lock, const std::string& path,
                const std::string& workingFile);
  void waitUntilLanded(std::unique_lock<std::mutex>& lock,
                       const std::string& path);
  void throwFailure();
  // Writes what no writer has taken on the caller's thread and waits for
  // the rest.
  void landEverything(std::unique_lock<std::mutex>& lock);
  // Drops the copies of landed files once they hold too much.
  void keepWithinBudget();

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable landed_;
  std::unordered_map<std::string, Copy> copies_;
  std::deque<std::string> queue_;
  std::vector<std::string> unlanded_;  // the files not yet landed
  std::size_t bytes_ = 0;
  std::string landingFile_;
  std::exception_ptr failure_;
  bool ending_ = false;
  std::vector<std::thread> writers_;
};

}  // namespace quillora
