// Where the breeding step reads warrior files and replaces them: the files
// themselves, or a run's copy of them in memory whose replacements reach the
// files behind the run (written_behind_cells.h). Whoever else reads a file
// (a battle) lets it land first.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quillora {

class CellStore {
 public:
  CellStore() = default;
  CellStore(const CellStore&) = delete;
  CellStore& operator=(const CellStore&) = delete;
  virtual ~CellStore() = default;

  // As readTextFile: sets text to the whole file at path and returns true,
  // false when there is no file to read there; throws FileError when an
  // opened file cannot be read.
  virtual bool read(const std::string& path, std::string& text) = 0;
  // Replaces the file at path whole with text, as replaceFileAtomically.
  // Throws FileError when the file cannot be written (a store that writes
  // behind throws it from land, landAll or refresh instead).
  virtual void replace(const std::string& path, std::string text) = 0;
  // Looks at the file at path as it is now, whoever wrote it (a simulator
  // is about to read it): returns false iff there is no file to read.
  virtual bool refresh(const std::string& path) = 0;
  // Returns once each file of paths holds its last replacement, so that
  // others can read it; throws the first failed write.
  virtual void land(const std::vector<std::string>& paths) = 0;
  // The same for every file replaced.
  virtual void landAll() = 0;
};

// The files themselves: every read and replacement is done at once, so every
// file has landed when its replacement returns.
class DiskCells final : public CellStore {
 public:
  // Replacements go through workingFile, in the directory of the files.
  explicit DiskCells(std::string workingFile)
      : workingFile_(std::move(workingFile)) {}

  bool read(const std::string& path, std::string& text) override;
  void replace(const std::string& path, std::string text) override;
  bool refresh(const std::string& path) override;
  void land(const std::vector<std::string>&) override {}
  void landAll() override {}

 private:
  std::string workingFile_;
};

}  // namespace quillora
