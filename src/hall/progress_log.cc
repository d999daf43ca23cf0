/*
 * Keeps the hall's progress log, a text file of comma-separated rows, and reads it back. Writing
 * goes through one helper that holds the hall's lock while it decides on the header and appends.
 * Reading gives the whole log, its last row or a sample spread over a large one, and each way
 * judges lines by parseProgressLine, so a line that is no row is passed over. The last row and the
 * sample of a large log are fetched by position, without loading the whole file.
 */
#include "hall/progress_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "base/text_file.h"
#include "hall/hall_folder.h"

namespace quillora {
namespace {

// progressLine writes and parseProgressLine reads this many fields in the same order, so a change
// to one must be made in all three.
constexpr std::size_t kFieldCount = 10;

// The rounding here is what the log keeps: an elapsed time of 12.7 is written as 13, so a row read
// back need not equal the row written.
std::string decimal(double v, int places) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, v);
  return text;
}

std::string optionalScore(const std::optional<float>& v) {
  return v ? decimal(*v, 1) : "";
}

// At the last field comma is npos, and substr cuts the huge length to what is left. Empty fields
// are kept: "a,,b" gives three fields and an empty line gives one. The views point into line's
// text and last only as long as it does.
std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

// A field read whole as a number; an empty one as none.
template <typename T>
bool readField(std::string_view text, T& value) {
  // from_chars skips no spaces and stops at the first character that does not fit, so 12x ends
  // early and is refused, as is a number out of range.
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

std::string progressLine(const ProgressRow& row) {
  return row.time + "," + decimal(row.elapsed, 0) + "," +
         std::to_string(row.fights) + "," + decimal(row.fightsPerSecond, 2) +
         "," + optionalScore(row.bestScore) + "," +
         optionalScore(row.sampleBest) + "," + optionalScore(row.sampleMean) +
         "," + std::to_string(row.sampleSize) + "," +
         std::to_string(row.species) + "," + decimal(row.meanLength, 2) + "\n";
}

std::optional<ProgressRow> parseProgressLine(std::string_view line) {
  // Lets a log with CR LF line ends parse; the CR would otherwise cling to the last number and
  // fail it.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::vector<std::string_view> f = splitFields(line);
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

namespace {

// The header when the log is missing or empty, then lines.
bool appendAfterHeader(const std::string& dir, const std::string& lines) {
  // Held from the look at the size to the append, or two writers could both find the log empty and
  // both write a header.
  const HallLock lock(dir);
  if (!lock.locked()) return false;
  struct stat info;
  const std::string path = dir + "/" + kProgressFileName;
  const bool fresh = ::lstat(path.c_str(), &info) != 0 || info.st_size == 0;
  // startProgressLog passes no lines, so a log already begun is left untouched.
  if (!fresh && lines.empty()) return true;
  const std::string text =
      fresh ? std::string(kProgressHeader) + "\n" + lines : lines;
  return appendHallLines(dir, kProgressFileName, text);
}

}  // namespace

bool appendProgressRow(const std::string& dir, const ProgressRow& row,
                       std::string_view note) {
  const std::string comment =
      note.empty() ? "" : "# " + std::string(note) + "\n";
  return appendAfterHeader(dir, comment + progressLine(row));
}

bool startProgressLog(const std::string& dir) {
  return appendAfterHeader(dir, "");
}

std::optional<ProgressRow> lastProgressRow(const std::string& dir) {
  // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from hanging on a pipe
  // without a writer, which the S_ISREG check then turns away.
  const int fd = ::open((dir + "/" + kProgressFileName).c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  constexpr off_t kPiece = 64 * 1024;
  // Rows are short: a longer line is no row.
  constexpr std::size_t kLongestRow = 1024;
  std::optional<ProgressRow> found;
  // The end of a line that goes on after the piece read now, and whether
  // that line is whole: ended by a line feed and short enough to be a row.
  // What follows the last line feed of the file is never a row.
  std::string carry;
  bool carryWhole = false;
  off_t end = info.st_size;
  while (!found && end > 0) {
    const off_t start = std::max<off_t>(0, end - kPiece);
    std::string piece(static_cast<std::size_t>(end - start), '\0');
    if (::pread(fd, piece.data(), piece.size(), start) !=
        static_cast<ssize_t>(piece.size())) {
      break;
    }
    // A carry that is not whole is dropped, so a piece never grows past 64 KiB and 1024 bytes.
    if (carryWhole) piece += carry;
    // The lines after each line feed, last first.
    std::size_t lineEnd = piece.size();
    // With lines a, b and an unfinished c, the first feed found only marks where b ends, the
    // second hands b to the parser, and a, with no feed before it, becomes the carry.
    bool whole = carryWhole;
    while (!found && lineEnd > 0) {
      const std::size_t feed = piece.rfind('\n', lineEnd - 1);
      if (feed == std::string::npos) break;
      if (whole) {
        found = parseProgressLine(
            std::string_view(piece).substr(feed + 1, lineEnd - feed - 1));
      }
      lineEnd = feed;
      whole = true;
    }
    carry = piece.substr(0, lineEnd);
    carryWhole = whole && carry.size() <= kLongestRow;
    end = start;
  }
  // The file's first line has no feed before it, so the loop leaves it in carry. end is 0 only
  // when reading got to the start; after a failed read carry may lack its beginning.
  if (!found && end == 0 && carryWhole) found = parseProgressLine(carry);
  ::close(fd);
  return found;
}

// Spreads maxRows places evenly over the file's bytes, not over time, and takes the first row
// found after each. Adding the last row can make the result maxRows + 1 long; a log of at most
// kWholeLogBytes comes back whole whatever maxRows is.
std::vector<ProgressRow> progressSample(const std::string& dir,
                                        std::size_t maxRows) {
  const int fd = ::open((dir + "/" + kProgressFileName).c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info;
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!regular || static_cast<std::size_t>(info.st_size) <= kWholeLogBytes) {
    ::close(fd);
    return regular ? readProgress(dir) : std::vector<ProgressRow>{};
  }
  std::vector<ProgressRow> rows;
  const off_t size = info.st_size;
  off_t done = 0;  // the end of the last row taken
  std::string piece(4096, '\0');
  for (std::size_t i = 0; i < maxRows; ++i) {
    // A log of 1,000,000 bytes and 100 rows gives places 10,000 bytes apart. Starting no earlier
    // than done keeps a row from being taken twice when places fall close together.
    const off_t at = std::max(done, static_cast<off_t>(size / maxRows * i));
    const ssize_t got = ::pread(fd, piece.data(), piece.size(), at);
    if (got <= 0) break;
    const std::string_view text(piece.data(), static_cast<std::size_t>(got));
    // A place within a line starts at the next line; the last line of the
    // piece may be cut.
    std::size_t start = at == 0 ? 0 : text.find('\n');
    if (start == std::string_view::npos) continue;
    if (at != 0) ++start;
    for (;;) {
      const std::size_t feed = text.find('\n', start);
      if (feed == std::string_view::npos) break;
      if (std::optional<ProgressRow> row =
              parseProgressLine(text.substr(start, feed - start))) {
        rows.push_back(std::move(*row));
        done = at + static_cast<off_t>(feed + 1);
        break;
      }
      start = feed + 1;
    }
  }
  ::close(fd);
  // Ends the sample on the log's newest row, unless the places already reached it.
  if (std::optional<ProgressRow> last = lastProgressRow(dir);
      last && (rows.empty() || !(rows.back() == *last))) {
    rows.push_back(std::move(*last));
  }
  return rows;
}

std::vector<ProgressRow> readProgress(const std::string& dir) {
  std::string text;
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
