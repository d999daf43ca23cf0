// The program's two error stops. Each is thrown where a failure must end the
// program and caught once, at the top of main, which closes every file (by
// unwinding), prints the message on a line of its own, then the file and the
// system's reason when they are known, and exits non-zero. Deliberately
// outside std::exception so that no ordinary handler swallows them.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

namespace quillora {

// "A file error occured." — a file could not be opened, read or written
// where the program cannot go on without it.
struct FileError {
  static constexpr const char* kMessage = "A file error occured.";
  std::string file;    // the file concerned; "" when none is known
  std::string reason;  // why, in the system's words; "" when unknown
};

// "An error occured." — any other failure (including a cursor position
// outside the console).
struct GeneralError {
  static constexpr const char* kMessage = "An error occured.";
  std::string file;
  std::string reason;
};

// A resource the system would not give (a thread, a process, memory, a
// descriptor): the general error stop, whose line under the message names
// what could not be had and, in the system's words, why.
inline GeneralError resourceError(const std::string& what, int error) {
  return GeneralError{"Could not " + what, std::strerror(error)};
}

// Returns true iff the error number tells of a resource running out rather
// than of a missing or forbidden file.
inline bool isResourceShortage(int error) {
  return error == EAGAIN || error == ENOMEM || error == EMFILE ||
         error == ENFILE || error == ENOSPC;
}

// The reason given for a warrior file without the lines every warrior has.
inline constexpr const char* kUnreadableWarrior = "not a readable warrior file";

// The system's reason for the error number.
inline std::string systemReason(int error) { return std::strerror(error); }

// A FileError for file, with the reason errno gives now.
inline FileError fileErrorFromErrno(const std::string& file) {
  return FileError{file, systemReason(errno)};
}

// The line printed under an error stop's message: "file: reason", or
// whichever of the two is known; "" when neither is.
inline std::string errorDetail(const std::string& file,
                               const std::string& reason) {
  if (file.empty()) return reason;
  if (reason.empty()) return file;
  return file + ": " + reason;
}

}  // namespace quillora
