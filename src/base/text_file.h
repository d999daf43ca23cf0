// Whole-file text reading and writing for the program's small text files
// (warrior files, settings, score and benchmark files). Files are read in one
// piece and cut into lines; a line ends at CR LF, a lone CR or a lone LF.
// Written files end every line with CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

inline constexpr std::string_view kLineEnd = "\r\n";

// The largest text file the program reads whole: far larger than any
// warrior or settings file, so that a larger one is a broken file, never
// held in memory.
inline constexpr std::size_t kMaxTextFileBytes = 1 << 20;

// Reads the whole file at path into content. Returns false iff it is not a
// regular file of at most kMaxTextFileBytes that can be opened for reading
// (missing, a directory, a pipe or device, too large, no permission); the
// open never blocks. Throws FileError when an opened file cannot be read.
bool readTextFile(const std::string& path, std::string& content);

// What the file system tells of a file without reading it: two stamps of one
// path differ when the file was replaced or written in between, unless a
// write kept its length and fell within the file system's timestamp
// granularity of the last look.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNanos = 0;
  std::int64_t changedNanos = 0;
  bool operator==(const FileStamp&) const = default;
};

// As readTextFile, and sets stamp to the stamp of the file read.
bool readTextFile(const std::string& path, std::string& content,
                  FileStamp& stamp);
// The stamp of the regular file at path (after links), nullopt when there is
// none.
std::optional<FileStamp> fileStamp(const std::string& path);

// Why readTextFile finds no file to read at path, in the system's words
// where it has them ("No such file or directory", "not a regular file").
std::string whyUnreadable(const std::string& path);

// Returns true iff readTextFile would find a file to read at path.
bool canOpenForReading(const std::string& path);

// Replaces the file at path with content, so that at every moment the file
// holds either its old or its new content: writes tempPath (which must lie in
// the same directory) and swaps it with path, leaving the old content under
// tempPath (nothing there when path did not exist). Throws FileError on
// failure, with path unchanged.
void replaceFileAtomically(const std::string& path, const std::string& tempPath,
                           std::string_view content);

// Writes content over the working file at path in place, from its start,
// cutting it to the new length when the old text was longer; creates it
// when missing. The file is the program's own: anything else by that name
// (a link, a file with other names, a pipe, a file that cannot be written)
// is removed and a new file made, so that no write reaches another file.
// Throws FileError on failure.
void overwriteTextFile(const std::string& path, std::string_view content);

// Creates or replaces path with content. Throws FileError on failure.
void writeTextFile(const std::string& path, std::string_view content);

// Removes the file, link or pipe named path, if any, and creates a new file
// there with content, never following a link. Throws FileError on failure,
// also when path is something else (a directory or a device, left alone).
void createNewTextFile(const std::string& path, std::string_view content);

// Appends content to path, creating it when missing. Throws FileError.
void appendTextFile(const std::string& path, std::string_view content);

// Deletes path. Returns false iff it could not be deleted.
bool deleteFile(const std::string& path);

// A file held open so that deleting it only removes its name: the file
// itself is freed when the holder closes it, at a moment of the caller's
// choosing.
class HeldFile {
 public:
  // Opens path for reading when it can; holds nothing otherwise.
  explicit HeldFile(const std::string& path);
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() { release(); }

  // Closes the file now (once).
  void release();

 private:
  int fd_;
};

// Walks the lines of a text held in memory.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  // Returns true iff a line was left; stores it without its line end.
  bool next(std::string_view& line);
  bool atEnd() const { return pos_ >= text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Lower-cases ASCII letters.
std::string toLower(std::string_view text);
// Removes leading blanks (spaces).
std::string_view trimLeadingSpaces(std::string_view text);
// Removes blanks at both ends.
std::string_view trimSpaces(std::string_view text);

}  // namespace quillora
