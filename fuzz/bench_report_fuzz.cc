// Fuzzes the benchmark report over arbitrary simulator output. The input's
// first line is the benchmarked warrior's name, the rest the output of all
// its battles; the report is built for several round counts.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "fuzz_support.h"
#include "tools/bench_report.h"

namespace {

using quillora::fuzz::check;

constexpr std::size_t kRowPrefix = 39;

std::vector<std::string_view> crlfLines(std::string_view report,
                                        std::string_view input) {
  std::vector<std::string_view> lines;
  while (!report.empty()) {
    const std::size_t end = report.find("\r\n");
    check(end != std::string_view::npos, "every line ends in CR LF", input);
    lines.push_back(report.substr(0, end));
    report.remove_prefix(end + 2);
  }
  return lines;
}

std::size_t countScoreLines(std::string_view output) {
  std::size_t count = 0;
  for (std::size_t at = output.find("scores "); at != std::string_view::npos;
       at = output.find("scores ", at + 1)) {
    ++count;
  }
  return count;
}

// Checks the layout of one report; returns its rows cut to the columns
// that do not depend on the round count.
std::vector<std::string> checkReport(std::string_view report,
                                     std::string_view name,
                                     std::string_view output,
                                     std::string_view input) {
  const std::vector<std::string_view> lines = crlfLines(report, input);
  check(lines.size() >= 5, "header, ruler, a row, ruler, score", input);
  check(lines[0] == std::string(quillora::kBenchHeader) + std::string(name),
        "the header names the warrior", input);
  check(lines[1] == quillora::kBenchRuler, "a ruler under the header", input);
  check(lines[lines.size() - 2] == quillora::kBenchRuler,
        "a ruler under the rows", input);
  const std::string_view last = lines.back();
  check(last.substr(0, quillora::kBenchAdjustedScore.size()) ==
                quillora::kBenchAdjustedScore &&
            last.back() == ' ',
        "the adjusted score closes the report", input);
  const std::string_view number =
      last.substr(quillora::kBenchAdjustedScore.size(),
                  last.size() - quillora::kBenchAdjustedScore.size() - 1);
  // Scores far beyond any battle's can make it Inf or NaN, or land where
  // seven digits do not read back to the same text (next to 1E+28).
  const float adjusted = quillora::readNumber(number);
  check(quillora::numberText(adjusted) == number || number == " Inf" ||
            number == "-Inf" || number == " NaN" ||
            std::fabs(adjusted) >= 1e27f,
        "the adjusted score is a number text", input);

  std::vector<std::string> rows;
  for (std::size_t i = 2; i + 2 < lines.size(); ++i) {
    const std::string_view row = lines[i];
    check(row.size() >= kRowPrefix && row.size() <= kRowPrefix + 40,
          "a row has 39 columns and a bar of at most 40", input);
    check(row.find_first_not_of('*', kRowPrefix) == std::string_view::npos,
          "the bar is asterisks", input);
    rows.emplace_back(row.substr(0, kRowPrefix));
  }
  check(rows.size() <= countScoreLines(output), "no more rows than score lines",
        input);
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find_first_of("\r\n");
  const std::string_view name = input.substr(0, cut);
  const std::string_view output = cut == std::string_view::npos
                                      ? std::string_view()
                                      : input.substr(cut + 1);

  std::optional<std::vector<std::string>> firstRows;
  bool firstBuilt = false;
  bool firstCall = true;
  for (const float benchrounds : {250.0f, 1.0f, 5000.0f}) {
    const std::optional<std::string> report =
        quillora::buildBenchReport(output, name, benchrounds);
    std::optional<std::vector<std::string>> rows;
    if (report) rows = checkReport(*report, name, output, input);
    if (firstCall) {
      firstCall = false;
      firstBuilt = report.has_value();
      firstRows = rows;
      continue;
    }
    check(report.has_value() == firstBuilt,
          "the round count does not decide whether there is a report", input);
    check(rows == firstRows, "the round count changes only the bars", input);
  }
  return 0;
}
