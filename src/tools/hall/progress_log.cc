/*
 * Turns progress rows into CSV lines and back, and appends them to the log in a hall's folder.
 * progressLine and parseProgressLine must agree on the number and order of the fields. Reading
 * needs no special case for the header or a note: such lines fail to parse as a row and are passed
 * over.
 */
#include "tools/hall/progress_log.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdio>

#include "base/text_file.h"
#include "tools/hall/hall_folder.h"

namespace quillora {
namespace {

constexpr std::size_t kFieldCount = 10;

std::string decimal(double v, int places) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, v);
  return text;
}

std::string optionalScore(const std::optional<float>& v) {
  return v ? decimal(*v, 1) : "";
}

std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    // Without a further comma, comma - start is still far larger than the line, and substr clamps
    // it to the rest. "a,,b" gives "a", "" and "b"; an empty line gives one empty field.
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

// A field read whole as a number; an empty one as none.
template <typename T>
bool readField(std::string_view text, T& value) {
  // from_chars stops at the first character that does not fit, so "6x" reads 6 but leaves end
  // before the x and is refused.
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool readOptional(std::string_view text, std::optional<float>& value) {
  if (text.empty()) {
    value.reset();
    return true;
  }
  float v = 0;
  if (!readField(text, v)) return false;
  value = v;
  return true;
}

}  // namespace

// Rounds as it writes: an elapsed time of 59.6 becomes "60", so a row read back equals the
// original only to the places written here. A missing score leaves its field empty.
std::string progressLine(const ProgressRow& row) {
  return row.time + "," + decimal(row.elapsed, 0) + "," +
         std::to_string(row.fights) + "," + decimal(row.fightsPerSecond, 2) +
         "," + optionalScore(row.bestScore) + "," +
         optionalScore(row.sampleBest) + "," + optionalScore(row.sampleMean) +
         "," + std::to_string(row.sampleSize) + "," +
         std::to_string(row.species) + "," + decimal(row.meanLength, 2) + "\n";
}

std::optional<ProgressRow> parseProgressLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::vector<std::string_view> f = splitFields(line);
  // The header passes this count, as it names ten columns, and fails below where "elapsed_s" is no
  // number.
  if (f.size() != kFieldCount) return std::nullopt;
  ProgressRow row;
  row.time = std::string(f[0]);
  if (row.time.empty() || !readField(f[1], row.elapsed) ||
      !readField(f[2], row.fights) || !readField(f[3], row.fightsPerSecond) ||
      !readOptional(f[4], row.bestScore) ||
      !readOptional(f[5], row.sampleBest) ||
      !readOptional(f[6], row.sampleMean) || !readField(f[7], row.sampleSize) ||
      !readField(f[8], row.species) || !readField(f[9], row.meanLength)) {
    return std::nullopt;
  }
  return row;
}

bool appendProgressRow(const std::string& dir, const ProgressRow& row,
                       std::string_view note) {
  // Held until the return, so that no other holder of the lock can write between the size check
  // and the append and leave a second header.
  const HallLock lock(dir);
  if (!lock.locked()) return false;
  struct stat info;
  const std::string path = dir + "/" + kProgressFileName;
  const bool fresh = ::lstat(path.c_str(), &info) != 0 || info.st_size == 0;
  std::string text = fresh ? std::string(kProgressHeader) + "\n" : "";
  if (!note.empty()) text += "# " + std::string(note) + "\n";
  text += progressLine(row);
  // Header, note and row go out in one call, which keeps a note directly before its row.
  return appendHallLines(dir, kProgressFileName, text);
}

std::vector<ProgressRow> readProgress(const std::string& dir) {
  std::string text;
  // A log that cannot be read looks the same to the caller as one without rows.
  if (!readHallFile(dir, kProgressFileName, text)) return {};
  std::vector<ProgressRow> rows;
  LineCursor lines(text);
  std::string_view line;
  while (lines.next(line)) {
    if (std::optional<ProgressRow> row = parseProgressLine(line)) {
      rows.push_back(std::move(*row));
    }
  }
  return rows;
}

}  // namespace quillora
