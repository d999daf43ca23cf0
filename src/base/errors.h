// The program's two error stops. Each is thrown where a failure must end the
// program and caught once, at the top of main, which closes every file (by
// unwinding), prints the message on a line of its own and exits non-zero.
// Deliberately outside std::exception so that no ordinary handler swallows
// them.
#pragma once

namespace quillora {

// "A file error occured." — a file could not be opened, read or written
// where the program cannot go on without it.
struct FileError {
  static constexpr const char* kMessage = "A file error occured.";
};

// "An error occured." — any other failure (including a cursor position
// outside the console).
struct GeneralError {
  static constexpr const char* kMessage = "An error occured.";
};

}  // namespace quillora
