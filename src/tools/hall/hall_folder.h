// The hall of fame's folder on disk, shared safely by every process that
// keeps a hall in it: changes are made under an exclusive lock on a lock
// file in the folder, and every file is written whole under a temporary name
// and then renamed, so that a reader (or a process killed at any moment)
// never sees half a file.
#pragma once

#include <string>
#include <string_view>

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

// Removes the temporary and work files in dir (".tmp-PID-..." and
// ".work-PID..." names) that processes which no longer run left behind.
void removeStaleWorkFiles(const std::string& dir);

// Writes content to dir/name whole: into a new temporary file in dir that
// is then renamed over the name. Returns false iff it could not; the old
// file, if any, is then unchanged and no temporary file stays behind.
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
// iff not all of it was written.
bool appendHallLines(const std::string& dir, const std::string& name,
                     std::string_view lines);

// Reads dir/name whole, never through a link. Returns false iff it cannot.
bool readHallFile(const std::string& dir, const std::string& name,
                  std::string& content);

}  // namespace quillora
