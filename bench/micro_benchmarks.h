// The timed steps, run by Google Benchmark: one breeding step and one win
// record on a filled soup, and a full soup draw from the files and from the
// display cache into a grid console.
#pragma once

namespace quillora::bench {

// Names under which the steps are registered (followed by their arguments,
// for example "DrawSoupFromFiles/77/21").
inline constexpr const char* kEvolveStepBenchmark = "EvolveStep";
inline constexpr const char* kRecordWinBenchmark = "RecordWin";
inline constexpr const char* kDrawFromFilesBenchmark = "DrawSoupFromFiles";
inline constexpr const char* kDrawFromCacheBenchmark = "DrawSoupFromCache";

// Registers the benchmarks with Google Benchmark; call once before running
// them. Their soups are made on first use and removed at exit.
void registerMicroBenchmarks();

}  // namespace quillora::bench
