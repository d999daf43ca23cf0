// Where the breeding step reads warrior files and replaces them: the files
// themselves, or a run's copy of them in memory whose replacements reach the
// files behind the run (written_behind_cells.h).
#pragma once

#include <string>
#include <vector>

namespace quillora {

class CellStore {
 public:
  virtual ~CellStore() = default;

  // As readTextFile: sets text to the whole file at path and returns true,
  // false when there is no file to read there; throws FileError when an
  // opened file cannot be read.
  virtual bool read(const std::string& path, std::string& text) = 0;

  // Replaces the file at path whole with text, as replaceFileAtomically,
  // through the working file tempPath when the store writes at once. Throws
  // FileError when the file cannot be written.
  virtual void replace(const std::string& path, const std::string& tempPath,
                       std::string text) = 0;

  // True iff replacements reach their files after replace returns.
  virtual bool writesBehind() const = 0;
  // For a store that writes behind: waits until each file of paths holds
  // its last replacement, so that others can read it.
  virtual void land(const std::vector<std::string>& paths) = 0;
  // The next read of path reads its file (which may have been written
  // outside the store).
  virtual void forget(const std::string& path) = 0;
  // Reads the file at path again, as readTextFile, so that the store holds
  // what is there now (a simulator is about to read it); returns false iff
  // there is no file to read.
  virtual bool refresh(const std::string& path) = 0;
  // Waits until every file holds its last replacement; throws the first
  // failed write.
  virtual void landAll() = 0;
};

// The files themselves: every read and replacement is done at once.
class DiskCells final : public CellStore {
 public:
  bool read(const std::string& path, std::string& text) override;
  void replace(const std::string& path, const std::string& tempPath,
               std::string text) override;
  bool writesBehind() const override { return false; }
  void land(const std::vector<std::string>&) override {}
  void forget(const std::string&) override {}
  bool refresh(const std::string& path) override;
  void landAll() override {}
};

}  // namespace quillora
