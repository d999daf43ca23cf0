// The benchmark's report: the simulator output of all benchmark battles
// turned into one row per scored battle (opponent, both scores, results and
// a performance bar), framed by a header and rulers and closed by the
// adjusted score. Pure text in, text out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

inline constexpr std::string_view kBenchHeader =
    "Opponent        Scores     Results     Performance of ";
inline constexpr std::string_view kBenchRuler =
    "--------------- ---------  ----------- "
    "---------=---------=---------=---------=";
inline constexpr std::string_view kBenchAdjustedScore = "Adjusted Score:";

// "Against the set nanotest, 250 rounds a battle": the line under the
// adjusted score that says what it was measured against (the folder's name,
// with the mask when it is not "*.red").
std::string benchAgainstLine(std::string_view benchdir,
                             std::string_view benchmask, float benchrounds);

// Returns the text after ";name " on the first line of warriorText that
// begins with ";name ", or "" when no line does.
std::string benchWarriorName(std::string_view warriorText);

// Returns the report, every line ending in CR LF, built from benchOutput
// (the simulator's lines of every battle, the benchmarked warrior named
// first) for the warrior named warriorName, fought over benchrounds rounds
// per battle; againstLine, when not empty, goes under the adjusted score.
// Returns nullopt iff the report is abandoned: no block scored, a scored
// block's third line is shorter than 8 characters, or the output ends
// inside a block.
std::optional<std::string> buildBenchReport(std::string_view benchOutput,
                                            std::string_view warriorName,
                                            float benchrounds,
                                            std::string_view againstLine = "");

// The report of buildBenchReport and the adjusted score on its last line.
struct BenchResult {
  std::string report;
  float adjustedScore = 0;
};
// As buildBenchReport, with the score as a number.
std::optional<BenchResult> buildBenchResult(std::string_view benchOutput,
                                            std::string_view warriorName,
                                            float benchrounds);

}  // namespace quillora
