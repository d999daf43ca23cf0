// The hall of fame's folder on disk, shared safely by every process that
// keeps a hall in it: changes are made under an exclusive lock on a lock
// file in the folder, and every file is written whole under a temporary name
// and then renamed, so that a reader (or a process killed at any moment)
// never sees half a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// Holds the folder's lock (flock on its ".lock" file) while it lives.
class HallLock {
 public:
  // Blocks until the lock is held. locked() is false when the lock file
  // could not be opened (a missing folder, or a link in its place).
  explicit HallLock(const std::string& dir);
  HallLock(const HallLock&) = delete;
  HallLock& operator=(const HallLock&) = delete;
  ~HallLock();

  bool locked() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Creates dir (one level) when missing. Returns true iff dir is a folder
// now.
bool makeHallFolder(const std::string& dir);

// Why the hall in dir cannot be kept, "" when it can: dir is made when
// missing and must be a folder this process can write in, whose lock file
// can be locked, and the lock file and the names in ownFiles must each be
// missing or a regular file with no other name. The reason names the folder
// or file and says what is wrong, in the system's words where it has them.
// Throws FileError when a descriptor or disk space runs out.
std::string hallFolderProblem(const std::string& dir,
                              const std::vector<std::string>& ownFiles);

// Holds dir/name as one run's own while it lives (flock on the file, taken
// without waiting), creating it when missing, never through a link.
class LogHold {
 public:
  LogHold(const std::string& dir, const std::string& name);
  LogHold(const LogHold&) = delete;
  LogHold& operator=(const LogHold&) = delete;
  ~LogHold();

  // False when another process holds it, or it could not be opened.
  bool held() const { return fd_ >= 0; }
  // Why it is not held: EWOULDBLOCK when another process holds it, else
  // the error of the open; 0 when held.
  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

// Removes the temporary and work files in dir (".tmp-PID-..." and
// ".work-PID..." names) that processes which no longer run left behind.
void removeStaleWorkFiles(const std::string& dir);

// Writes content to dir/name whole: into a new temporary file in dir that
// is then renamed over the name. Returns false iff it could not, with errno
// telling why; the old file, if any, is then unchanged and no temporary
// file stays behind.
bool writeHallFile(const std::string& dir, const std::string& name,
                   std::string_view content);

// The size of the blocks that a write to a file is never cut within: a
// process killed during a write leaves either all or none of the part that
// falls into one such block.
inline constexpr std::size_t kWholeWriteBlock = 4096;

// Appends lines (ending in a line end, at most kWholeWriteBlock long) to
// dir/name with one write, creating it when missing, never through a link.
// Lines that would cross a block boundary go after a filler line that
// reaches it: "#", blanks and a line end ("\n" alone when only one byte is
// left), so that a kill at any moment leaves no half line. Returns false
// iff not all of it was written; errno then tells why. A file that does
// not end in a line end (cut short, or written by someone else) gets "#"
// and a line end first, so that its last piece becomes no row of ours.
bool appendHallLines(const std::string& dir, const std::string& name,
                     std::string_view lines);

// Reads dir/name whole, never through a link. Returns false iff it cannot,
// or it is not a regular file of at most maxBytes.
bool readHallFile(const std::string& dir, const std::string& name,
                  std::string& content,
                  std::size_t maxBytes = static_cast<std::size_t>(-1));

}  // namespace quillora
