// Helpers for the tests that run the real program where the machine limits
// it: under the sanitizers or not, as a user of its own (the tests run as
// root in CI, where neither permissions nor a limit on processes would
// apply), and a list of the work files a run must never leave behind.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace quillora {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

inline constexpr const char* kSetpriv = "/usr/bin/setpriv";
inline constexpr const char* kPrlimit = "/usr/bin/prlimit";

// Returns true iff this process may run programs as another user.
inline bool canRunAsStranger() {
  return ::geteuid() == 0 && ::access(kSetpriv, X_OK) == 0;
}

// A user number that no account and no other test run uses at once, so
// that a limit on its processes counts only the program's own.
inline uid_t strangerUid() {
  return static_cast<uid_t>(40000 + ::getpid() % 20000);
}

// The words that run the rest of a command line as strangerUid().
inline std::vector<std::string> asStranger() {
  const std::string id = std::to_string(strangerUid());
  return {kSetpriv, "--reuid=" + id, "--regid=" + id, "--clear-groups"};
}

// Gives dir and everything below it to strangerUid().
inline void giveToStranger(const std::string& dir) {
  const uid_t id = strangerUid();
  std::error_code ignored;
  static_cast<void>(::chown(dir.c_str(), id, id));
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(dir, ignored)) {
    static_cast<void>(::lchown(entry.path().c_str(), id, id));
  }
}

// The stop file and work files a run in dir (soup folder "soup", hall
// folder "hall") left behind, by their names below dir.
inline std::vector<std::string> leftBehind(const std::string& dir) {
  std::vector<std::string> left;
  std::error_code ignored;
  for (const char* folder : {"", "soup/", "hall/"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(dir + "/" + folder, ignored)) {
      const std::string name = entry.path().filename().string();
      const bool work = name == "DeleteMe" || name.starts_with("qltemp.") ||
                        name.ends_with(".tmp") || name.starts_with(".work-") ||
                        name.starts_with(".tmp-") || name.starts_with(".plot-");
      if (work) left.push_back(folder + name);
    }
  }
  return left;
}

}  // namespace quillora
