// Where the breeding step reads warrior files and replaces them: the files
// themselves, or a run's copy of them in memory whose replacements reach the
// files behind the run (written_behind_cells.h). Whoever else reads a file
// (a battle) lets it land first.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/text_file.h"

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
  // As read, but a file changed since by someone else (a warrior put into a
  // cell by hand) gives its new text: the text a simulator that reads the
  // file once its last replacement has landed reads. Throws the first
  // failed write, as land does.
  virtual bool current(const std::string& path, std::string& text) = 0;
  // Looks at the file at path as current does: returns false iff there is
  // no file to read.
  virtual bool refresh(const std::string& path) = 0;
  // Returns once each file of paths holds its last replacement, so that
  // others can read it; throws the first failed write.
  virtual void land(const std::vector<std::string>& paths) = 0;
  // The same for every file replaced.
  virtual void landAll() = 0;
};

// The texts of files read or written through the disk stores of one run,
// each with the stamp its file had then, so that a read whose file still has
// that stamp needs one look at the file instead of reading it. The stores of
// a run share one, so that each sees the others' replacements.
class StampedTexts {
 public:
  StampedTexts() = default;
  StampedTexts(const StampedTexts&) = delete;
  StampedTexts& operator=(const StampedTexts&) = delete;

  // The text kept for path iff its file still has the stamp kept with it.
  const std::string* current(const std::string& path);
  void keep(const std::string& path, const std::string& text,
            const FileStamp& stamp);
  void forget(const std::string& path);

 private:
  struct Entry {
    std::string text;
    FileStamp stamp;
  };
  std::unordered_map<std::string, Entry> entries_;
  std::size_t bytes_ = 0;
};

// The files themselves: every read and replacement is done at once, so every
// file has landed when its replacement returns.
class DiskCells final : public CellStore {
 public:
  // Replacements go through workingFile, in the directory of the files.
  // texts, when given, spares the reads of files unchanged since.
  explicit DiskCells(std::string workingFile, StampedTexts* texts = nullptr)
      : workingFile_(std::move(workingFile)), texts_(texts) {}

  bool read(const std::string& path, std::string& text) override;
  // Each read looks at the file already.
  bool current(const std::string& path, std::string& text) override {
    return read(path, text);
  }
  void replace(const std::string& path, std::string text) override;
  bool refresh(const std::string& path) override;
  void land(const std::vector<std::string>&) override {}
  void landAll() override {}

 private:
  std::string workingFile_;
  StampedTexts* texts_;
};

}  // namespace quillora
