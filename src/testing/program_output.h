// What the tests of the real quillora binary read and write around it: the
// banner its output starts with, settings files written by hand, the report
// lines of a headless run, a strict reader of the warrior files it leaves
// behind, and the shell line that starts it on a terminal.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell.h"
#include "testing/temp_dir.h"

namespace quillora {

// The start of every output: three empty lines, the banner, two empty lines.
inline const std::string kBannerOutput =
    "\n\n\n Quillora Corewar Evolver \n Version 1.1a(Q) 09.06.01 \n"
    " Warriors bred by battles \n\n\n";

// Every file below dir (relative name -> content), to show that a start
// changed nothing.
inline std::map<std::string, std::string> treeOf(const std::string& dir) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name =
        std::filesystem::relative(entry.path(), dir).string();
    tree[name] = entry.is_directory() ? "<dir>" : slurp(entry.path().string());
  }
  return tree;
}

// Writes a settings file of the given key lines (the rest stay defaults).
inline void writeSettings(const std::string& dir,
                          const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  spit(dir + "/quillora.ini", text);
}

// What a report line of a run tells: the two cells that fought, the winner
// and the loser (cell tags such as "03_05"), and the child's generation.
struct ReportedFight {
  std::string first;
  std::string second;
  std::string winner;
  std::string loser;
  int generation = 0;
};

// Returns the fight a report line tells of, or nothing when line is not one
// whole report line of a soup of at most 99 x 99 cells.
inline std::optional<ReportedFight> parseReportLine(std::string_view line) {
  static const std::regex pattern(
      R"((\d\d_\d\d) vs (\d\d_\d\d):[ \d]{4}[ \d]{4}  (\d\d_\d\d)-->(\d\d_\d\d)( C|  )(S| ) Gen: (\d+)     )");
  std::match_results<std::string_view::const_iterator> m;
  if (!std::regex_match(line.begin(), line.end(), m, pattern)) {
    return std::nullopt;
  }
  return ReportedFight{m[1], m[2], m[3], m[4], std::stoi(m[7])};
}

// Splits what follows the stop instructions into lines; the last piece,
// which may be a report still being printed, is left out unless complete is
// set.
inline std::vector<std::string> reportText(const std::string& output,
                                           bool complete) {
  const std::string marker = "to stop evolving.\n";
  std::vector<std::string> lines;
  std::size_t pos = output.find(marker);
  if (pos == std::string::npos) return lines;
  pos += marker.size();
  while (pos < output.size()) {
    const std::size_t end = output.find('\n', pos);
    if (end == std::string::npos) {
      if (complete) lines.push_back(output.substr(pos));
      break;
    }
    lines.push_back(output.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

// Checks a warrior file against the layout the system writes: eight header
// lines, 1..maxlen instruction lines of six fixed fields, the end line, the
// species line and at most a wins and a score line, every line ended by
// CR LF. Returns "" when it holds, else what is wrong.
inline std::string warriorLayoutProblem(const std::string& name,
                                        const std::string& text, int maxlen) {
  if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n") {
    return "does not end with CR LF";
  }
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    const std::string line = text.substr(pos, end - pos);
    if (line.find_first_of("\r\n") != std::string::npos)
      return "a bare line end";
    lines.push_back(line);
    pos = end + 2;
  }
  static const std::regex kTag(R"(\d\d_\d\d\.red)");
  static const std::regex kParent(
      R"(;parent random|;parent \d\d_\d\d\.red|;parents \d\d_\d\d\.red \d\d_\d\d\.red)");
  static const std::regex kGeneration(R"(;generation \d+)");
  static const std::regex kInstruction(
      R"([a-z]{3}\.[a-z ]{2} [#$@*<>{}] [ \d-]{3}\d , [#$@*<>{}] [ \d-]{3}\d)");
  static const std::regex kEnd(R"(end \d+)");
  static const std::regex kSpecies(R"(;species \d\d_\d\d(\.red)?)");
  static const std::regex kWins(R"(;wins \d+)");
  static const std::regex kScore(R"(;score [ \d.]+)");
  if (lines.size() < 11) return "too few lines";
  if (lines[0] != ";redcode") return "line 1";
  if (lines[1] != ";name " + name) return "line 2";
  if (lines[2] != ";author anonymous") return "line 3";
  if (lines[3] != ";strategy Evolved by Quillora 1.1a") return "line 4";
  if (lines[4].rfind(";origin ", 0) != 0 ||
      !std::regex_match(lines[4].substr(8), kTag)) {
    return "line 5";
  }
  if (!std::regex_match(lines[5], kParent)) return "line 6";
  if (!std::regex_match(lines[6], kGeneration)) return "line 7";
  if (lines[7] != ";assert 1") return "line 8";
  std::size_t i = 8;
  while (i < lines.size() && std::regex_match(lines[i], kInstruction)) ++i;
  const int length = static_cast<int>(i) - 8;
  if (length < 1 || length > maxlen) {
    return "instruction count " + std::to_string(length);
  }
  if (i >= lines.size() || !std::regex_match(lines[i], kEnd)) return "end line";
  const int start = std::stoi(lines[i].substr(4));
  if (start >= length) return "start position";
  if (++i >= lines.size() || !std::regex_match(lines[i], kSpecies)) {
    return "species line";
  }
  ++i;
  if (i == lines.size()) return "";
  if (i + 2 != lines.size() || !std::regex_match(lines[i], kWins) ||
      !std::regex_match(lines[i + 1], kScore)) {
    return "lines after the species line";
  }
  return "";
}

// Runs the real simulator over one warrior file alone. Returns true iff it
// assembled and fought.
inline bool assemblesInPmars(const std::string& path) {
  const std::string command = "pmars -b -r 1 -s 80 -p 80 -c 800 -l 5 -d 5 '" +
                              path + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A shell command line that runs quillora in dir on a terminal, with the
// given arguments, then prints "EXITED <status> terminal same" (or
// "changed", when the program left the terminal modes otherwise than it
// found them) and stays open.
inline std::string quilloraInTerminal(const std::string& dir,
                                      const std::string& arguments = "") {
  return "cd " + quoteShellArgument(dir) + " && modes=$(stty -g) && " +
         QUILLORA_BINARY + (arguments.empty() ? "" : " " + arguments) +
         "; status=$?; [ \"$(stty -g)\" = \"$modes\" ] && t=same || "
         "t=changed; echo \"EXITED $status terminal $t\"; sleep 600";
}

}  // namespace quillora
