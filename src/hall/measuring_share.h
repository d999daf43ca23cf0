// How much of the machine the hall's measuring takes beside a run.
#pragma once

namespace quillora {

// The measuring thread's share of time on a machine with cores cores: a
// whole core from four on, less below, so that evolution keeps most of its
// speed.
double measuringDutyCycle(unsigned cores);

// The battles the measuring thread keeps in flight beside a run of jobs
// battles on a machine with cores cores: half the cores the run's battles,
// its loop and its writers leave, at least two (one where it measures part
// of the time) and at most six. Its battles yield the processor to the
// run's, but a busy machine still runs slower for them (bench/run.sh
// --only=hall measures it).
int measuringServers(unsigned cores, int jobs);

}  // namespace quillora
