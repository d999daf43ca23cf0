// The hall's progress log: one CSV file in the hall folder with a header of
// named columns and one row per minute of a run and one at its end. Rows are
// only ever appended, each with one write that a kill cannot cut (a filler
// line starting with "#" may stand before a row), so that `tail -f` follows
// it, a restart continues it and a process killed at any moment leaves no
// half row. A run started with a seed says so on a comment line before its
// first row ("# seed 1234"), so that a good run can be told apart and
// repeated.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

inline constexpr const char* kProgressFileName = "progress.csv";
inline constexpr std::string_view kProgressHeader =
    "time,elapsed_s,fights,fights_per_s,best_score,sample_best,sample_mean,"
    "sample_size,species,mean_length";

struct ProgressRow {
  std::string time;                 // local time, "2026-12-24T09:41:07"
  double elapsed = 0;               // seconds of evolution in this hall so far
  long fights = 0;                  // fights in this hall so far
  double fightsPerSecond = 0;       // over the time since the row before
  std::optional<float> bestScore;   // the hall's best
  std::optional<float> sampleBest;  // of the warriors measured since the
  std::optional<float> sampleMean;  // row before; none when none was
  int sampleSize = 0;
  int species = 0;        // distinct species in the soup
  double meanLength = 0;  // mean instructions of the soup's warriors
  bool operator==(const ProgressRow&) const = default;
};

// The row as one CSV line with its line end; an empty field for a value
// that is not there.
std::string progressLine(const ProgressRow& row);

// Returns the row of a CSV line, or nullopt iff it is not one (the header,
// a line with too few fields or a number that does not read).
std::optional<ProgressRow> parseProgressLine(std::string_view line);

// Appends the row to the log in dir with one write, the header first when
// the log is new or empty, after a line end whatever the file held, and a
// comment line "# " + note before the row when note is not empty (readers
// of rows and the chart pass over it). Returns false iff it could not, with
// errno telling why.
bool appendProgressRow(const std::string& dir, const ProgressRow& row,
                       std::string_view note = "");

// Writes the header into the log in dir when it is missing or empty.
// Returns false iff it could not, with errno telling why.
bool startProgressLog(const std::string& dir);

// The rows of the log in dir, in order; none when it is missing.
std::vector<ProgressRow> readProgress(const std::string& dir);

// Rows of the log in dir for a chart: all of them from a log of at most
// kWholeLogBytes, else the first whole row at or after each of maxRows
// evenly spaced places in the file, and the last row, so that neither time
// nor memory grows with the log's length. In order; none when it is missing.
inline constexpr std::size_t kWholeLogBytes = 1 << 20;
std::vector<ProgressRow> progressSample(const std::string& dir,
                                        std::size_t maxRows);

// The log's last row, read from its end in pieces, so that neither time
// nor memory grows with the log's length; nullopt when it holds none.
std::optional<ProgressRow> lastProgressRow(const std::string& dir);

}  // namespace quillora
