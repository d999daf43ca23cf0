// The benchmark harness: runs the measurements asked for (all by default)
// and prints one table and their notes. `quillora_bench --help` lists the
// options; --benchmark_... options go to Google Benchmark.
#include <benchmark/benchmark.h>
#include <sys/utsname.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench.h"

namespace quillora::bench {
namespace {

// A new measurement needs its function declared in bench.h and an entry in the table below; the
// check of --only, the usage text and main's loop all read that table.
struct Measurement {
  const char* name;   // as --only names it
  const char* title;  // on standard error while it runs
  Report (*run)(const BenchOptions&);
};

// In the order they run and are reported.
constexpr Measurement kMeasurements[] = {
    {"step", "Breeding steps (Google Benchmark)", measureSteps},
    {"draw", "Soup draws (Google Benchmark)", measureDraws},
    {"scaling", "Iteration cost by soup size", measureScaling},
    {"loop", "The run loop's own cost per fight", measureLoop},
    {"headline", "Headless run against bare battles", measureHeadline},
    {"jobs", "Fights per second by battles in flight", measureJobs},
    {"hall", "Evolution with the hall of fame on and off", measureHall},
    {"screen", "The hall's race against its whole set", measureScreen},
    {"mars", "The built-in simulator's rounds against pmars's", measureMars},
    {"mars-diff", "The built-in simulator against pmars on random pairs",
     measureMarsDiff},
};

// Succeeds only when the whole text is one number of at least 0: "8" passes, while "", "8x" and
// "-1" fail. Zero is let through because several options use it for the measurement's own choice;
// callers that cannot take it test for > 0 themselves.
template <typename Number>
bool readNumber(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  // from_chars leaves value alone when nothing parses, but "8x" and "-1" have already been stored
  // when the check below fails, so value must not be used after a false return.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && value >= 0;
}

// A list of comma-separated items, each read by item.
bool readList(std::string_view text,
              const std::function<bool(std::string_view)>& item) {
  std::stringstream list{std::string(text)};
  // Two commas in a row give an empty item, so "1,,8" fails in a list of numbers, while a trailing
  // comma adds no item. Empty text gives no items and succeeds, which leaves a list the caller has
  // just cleared empty, and so at its default.
  for (std::string part; std::getline(list, part, ',');) {
    if (!item(part)) return false;
  }
  return true;
}

struct Flag {
  const char* name;   // with its dashes
  const char* value;  // what follows "=" ("" for a switch)
  const char* help;
  // Takes the value; returns false when it is bad.
  std::function<bool(std::string_view)> take;
};

// The take functions keep references to o and only, so both must outlive the returned table. Each
// list option clears its list before reading, so that a repeated option replaces the earlier value
// rather than adding to it.
std::vector<Flag> flags(BenchOptions& o, std::vector<std::string>& only) {
  return {
      {"--quick", "", "shorter runs, 200 x 200 as the large soup",
       [&o](std::string_view) { return o.quick = true; }},
      {"--only", "NAME,...", "only these measurements",
       [&only](std::string_view v) {
         only.clear();
         return readList(v, [&only](std::string_view name) {
           // The name is stored before it is checked; an unknown one makes take return false, and
           // main then exits before the list is used.
           only.emplace_back(name);
           return std::any_of(
               std::begin(kMeasurements), std::end(kMeasurements),
               [name](const Measurement& m) { return name == m.name; });
         });
       }},
      {"--slices", "N", "slices of the headline and the hall",
       [&o](std::string_view v) { return readNumber(v, o.slices); }},
      {"--slice-seconds", "S", "seconds of a slice",
       [&o](std::string_view v) { return readNumber(v, o.sliceSeconds); }},
      {"--hall-jobs", "N,...", "the hall's battles in flight (1,8,14)",
       [&o](std::string_view v) {
         o.hallJobs.clear();
         return readList(v, [&o](std::string_view jobs) {
           // emplace_back appends a 0 that readNumber fills in place, and && runs left to right,
           // so back() is that new element: "8,0" fails at its second item. The other lists of
           // numbers work the same way.
           return readNumber(jobs, o.hallJobs.emplace_back()) &&
                  o.hallJobs.back() > 0;
         });
       }},
      {"--hall-servers", "N",
       "the hall's resident servers (default: as the program chooses)",
       [&o](std::string_view v) {
         // Zero is refused although it is the field's default: leaving the option out is how to
         // ask for the program's choice.
         return readNumber(v, o.hallServers) && o.hallServers > 0;
       }},
      {"--hall-soup", "DIR",
       "the hall's soup: a 77 x 21 soup's cells, e.g. an overnight run's "
       "(default: filled at random)",
       [&o](std::string_view v) { return !(o.hallSoup = v).empty(); }},
      {"--hall-warm", "S", "seconds each hall measures before the slices",
       [&o](std::string_view v) {
         return readNumber(v, o.hallWarmSeconds) && o.hallWarmSeconds > 0;
       }},
      {"--hall-bench", "DIR", "the set the hall and the screen measure against",
       [&o](std::string_view v) { return !(o.hallBench = v).empty(); }},
      {"--rounds", "N", "rounds of the scaling and loop runs",
       [&o](std::string_view v) { return readNumber(v, o.rounds); }},
      {"--iterations", "N", "iterations of a scaling or loop run",
       [&o](std::string_view v) { return readNumber(v, o.iterations); }},
      {"--sizes", "N,...", "soups of the scaling runs (77: 77 x 21)",
       [&o](std::string_view v) {
         o.sizes.clear();
         return readList(v, [&o](std::string_view size) {
           return readNumber(size, o.sizes.emplace_back()) &&
                  o.sizes.back() > 0;
         });
       }},
      {"--loop-jobs", "N,...", "the loop's battles in flight (1,14)",
       [&o](std::string_view v) {
         o.loopJobs.clear();
         return readList(v, [&o](std::string_view jobs) {
           return readNumber(jobs, o.loopJobs.emplace_back()) &&
                  o.loopJobs.back() > 0;
         });
       }},
      {"--binary", "PATH", "the quillora program to start",
       [&o](std::string_view v) { return !(o.binary = v).empty(); }},
      {"--fresh-soup", "", "evolve the headline's soup anew",
       [&o](std::string_view) { return o.freshSoup = true; }},
  };
}

std::string usage(const std::vector<Flag>& table) {
  std::string text = "usage: quillora_bench [option...] [--benchmark_...]\n";
  for (const Flag& f : table) {
    std::string option = f.name;
    if (*f.value != '\0') option += std::string("=") + f.value;
    // Pads to 26 characters so that the help texts line up, but always leaves one space:
    // "--slices=N" has 10 characters and gets 16 spaces, while an option of 30 would grow to 31.
    option.resize(std::max<std::size_t>(option.size() + 1, 26), ' ');
    text += "  " + option + f.help + "\n";
  }
  text += "measurements:";
  for (const Measurement& m : kMeasurements) text += std::string(" ") + m.name;
  return text + "\n";
}

std::string machine() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string model = "unknown CPU";
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      // Skips the colon and the space after it. The first processor's entry stands for the whole
      // machine.
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  utsname system{};
  ::uname(&system);
  return model + ", " + std::to_string(std::thread::hardware_concurrency()) +
         " cores, " + system.sysname + " " + system.release;
}

}  // namespace

// The result is cut to 63 characters, the buffer less its terminator. The conversion in pattern
// must be one for a double, such as %.1f; an integer conversion would be undefined behaviour.
std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

void progress(const std::string& text) {
  std::cerr << "  " << text << std::endl;
}

}  // namespace quillora::bench

int main(int argc, char** argv) {
  using namespace quillora::bench;
  BenchOptions options;
  std::vector<std::string> only;
  const std::vector<Flag> table = flags(options, only);
  // Before Google Benchmark, which would answer --help with its own options.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help") {
      std::cout << usage(table);
      return 0;
    }
  }
  // Removes the options Google Benchmark recognises from argv and lowers argc, so the loop below
  // sees only what is left.
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Without "=", find returns npos and name is the whole argument, so hasValue is false;
    // "--slices=" does have a value, an empty one.
    const std::string_view name = arg.substr(0, arg.find('='));
    const bool hasValue = name.size() < arg.size();
    bool taken = false;
    for (const Flag& f : table) {
      // A switch must come without "=" and any other option with it, so "--quick=1" and a bare
      // "--slices" match no entry and end as bad options.
      if (name != f.name || hasValue != (*f.value != '\0')) continue;
      taken = f.take(hasValue ? arg.substr(name.size() + 1) : "");
    }
    if (!taken) {
      std::cerr << "bad option " << arg << "\n" << usage(table);
      return 2;
    }
  }

  std::vector<std::pair<const Measurement*, Report>> reports;
  for (const Measurement& m : kMeasurements) {
    // The loop walks the table and not the --only list, so the order of the names given has no
    // effect and a name given twice runs once.
    if (!only.empty() &&
        std::find(only.begin(), only.end(), m.name) == only.end()) {
      continue;
    }
    std::cerr << m.title << ":\n";
    // Reports are collected first so that the table is printed in one piece; the pointers stay
    // valid because kMeasurements is static.
    reports.emplace_back(&m, m.run(options));
  }

#ifdef NDEBUG
  const char* const build = "Release build";
#else
  const char* const build = "Debug build, not representative";
#endif
  std::cout << "\nMachine: " << machine() << "; " << build << ".\n\n";
  std::cout << "| | measurement | result | target | |\n|---|---|---|---|---|\n";
  for (const auto& [m, report] : reports) {
    for (const Row& r : report.rows) {
      // met has three states: unset for a row without a target, which gets an empty cell, and
      // otherwise true or false.
      const char* verdict = !r.met ? "" : *r.met ? "pass" : "FAIL";
      std::cout << "| " << m->name << " | " << r.what << " | " << r.result
                << " | " << r.target << " | " << verdict << " |\n";
    }
  }
  std::cout << "\n";
  for (const auto& [m, report] : reports) {
    if (!report.note.empty())
      std::cout << "- " << m->name << ": " << report.note << "\n";
  }
  // A FAIL shows only in the table and does not change the exit status; 2 is returned for a bad
  // option.
  return 0;
}
