// Helpers shared by the tests of the engine and the layers above it: a soup
// context in a temporary directory, warrior files written the way the system
// writes them, a real pseudo-random stream, a strict reader of whole warrior
// files, and the real simulator run over a file.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "base/text_file.h"
#include "battle/command_lines.h"
#include "engine/random_warrior.h"
#include "platform/mersenne_random.h"
#include "platform/random_source.h"
#include "platform/shell.h"
#include "settings/program_context.h"
#include "soup/cell_naming.h"
#include "soup/warrior_format.h"

namespace quillora {

// The centre of the k-th of n equal slices of [0, 1): a draw that makes
// INT(r * n) give k.
inline float pick(int k, int n) {
  return (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
}

// The values derived from ctx.settings that the soup's readers, writers and
// battles use: token counts, name widths, battlecmd and the score file name.
inline void computeSoupValues(ProgramContext& ctx) {
  computeTokenCounts(ctx);
  computeNameWidths(ctx);
  computeBattleValues(ctx);
}

// A soup of xsize by ysize in soupdir, soup not shown.
inline ProgramContext soupContext(const std::string& soupdir, int xsize = 5,
                                  int ysize = 5) {
  ProgramContext ctx;
  ctx.settings.soupdir = soupdir;
  ctx.settings.xsize = static_cast<float>(xsize);
  ctx.settings.ysize = static_cast<float>(ysize);
  ctx.settings.displaysoup = 0;
  ctx.settings.maxpmlen = ctx.settings.maxlen;
  computeSoupValues(ctx);
  return ctx;
}

// Every chance of mutation and crossover at 0.
inline void zeroChances(Settings& s) {
  for (float* chance :
       {&s.deletechance, &s.insertchance, &s.duplinechance, &s.instchance,
        &s.modchance, &s.modeAchance, &s.dataAchance, &s.dataAincdec,
        &s.dataAsmall, &s.modeBchance, &s.dataBchance, &s.dataBincdec,
        &s.dataBsmall, &s.endchance, &s.endincdec, &s.end0chance,
        &s.flipitemchance, &s.fliplinechance}) {
    *chance = 0;
  }
  s.crossmode = 0;
  s.attraction = 0;
}

inline CellFile cellFile(const ProgramContext& ctx, int x, int y) {
  return {x, y, cellFileName(ctx, x, y), cellPath(ctx, x, y)};
}

// A warrior file as the system writes it, with optional lines after the
// species line (a win record).
struct WarriorContent {
  std::string origin;
  std::string parents = "random";
  float generation = 0;
  std::vector<std::string> lines;
  int start = 0;
  std::string species;
  std::vector<std::string> trailer;
};

inline std::string warriorText(const ProgramContext& ctx,
                               const std::string& name,
                               const WarriorContent& w) {
  WarriorHeader header;
  header.name = name;
  header.origin = w.origin.empty() ? name : w.origin;
  header.parents = w.parents;
  header.generation = w.generation;
  std::string text;
  writeWarriorHeader(text, ctx.settings, header);
  for (const std::string& line : w.lines) {
    text += line;
    text += kLineEnd;
  }
  writeWarriorTail(text, w.start, w.species.empty() ? name : w.species);
  for (const std::string& line : w.trailer) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

// A warrior file read back strictly: problem is empty iff the text is a
// complete warrior as the system writes it (eight header lines naming the
// cell, one or more 22-character instruction lines, the end line with a
// start inside the program, the species line, CR LF everywhere).
struct ParsedWarrior {
  std::string problem;
  std::vector<std::string> header;
  std::vector<RedcodeLine> lines;
  int start = -1;
  std::string species;
};

inline ParsedWarrior parseWarrior(std::string_view text,
                                  std::string_view name) {
  ParsedWarrior w;
  std::vector<std::string> all;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string_view::npos) {
      w.problem = "last line without CR LF";
      return w;
    }
    all.emplace_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  if (all.size() < 11) {
    w.problem = "only " + std::to_string(all.size()) + " lines";
    return w;
  }
  w.header.assign(all.begin(), all.begin() + 8);
  const char* const prefixes[8] = {";redcode",     ";name ",   ";author ",
                                   ";strategy",    ";origin ", ";parent",
                                   ";generation ", ";assert 1"};
  for (int i = 0; i < 8; ++i) {
    if (w.header[i].rfind(prefixes[i], 0) != 0) {
      w.problem = "header line " + std::to_string(i + 1) + ": " + w.header[i];
      return w;
    }
  }
  if (w.header[1] != ";name " + std::string(name)) {
    w.problem = "wrong name: " + w.header[1];
    return w;
  }
  std::size_t i = 8;
  for (; i < all.size() && all[i].rfind("end ", 0) != 0; ++i) {
    if (all[i].size() != 22 || all[i].substr(13, 3) != " , ") {
      w.problem = "bad instruction line: " + all[i];
      return w;
    }
    w.lines.push_back(splitRedcodeLine(all[i]));
  }
  if (i + 2 != all.size()) {
    w.problem = "end line and species line are not the last two lines";
    return w;
  }
  if (w.lines.empty()) {
    w.problem = "no instruction line";
    return w;
  }
  const std::string& endLine = all[i];
  w.start = static_cast<int>(readNumber(std::string_view(endLine).substr(4)));
  if (endLine != "end" + numberText(static_cast<float>(w.start)) ||
      w.start < 0 || w.start >= static_cast<int>(w.lines.size())) {
    w.problem = "bad end line: " + endLine;
    return w;
  }
  if (all[i + 1].rfind(";species ", 0) != 0 || all[i + 1].size() <= 9) {
    w.problem = "bad species line: " + all[i + 1];
    return w;
  }
  w.species = all[i + 1].substr(9);
  return w;
}

// Runs the real simulator on the warrior against itself and returns what it
// printed (standard output and error).
inline std::string assembleInPmars(const std::string& path) {
  const std::string command = "pmars -b -s 80 -p 80 -c 800 -r 1 -l 5 -d 5 " +
                              quoteShellArgument(path) + " " +
                              quoteShellArgument(path) + " 2>&1";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  char buf[512];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) output.append(buf, n);
  ::pclose(pipe);
  return output;
}

}  // namespace quillora
