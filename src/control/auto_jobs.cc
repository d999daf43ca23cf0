/*
 * Chooses how many battles run at once and words the start-up line that reports the choice.
 */
#include "control/auto_jobs.h"

#include <algorithm>

#include "hall/measuring_share.h"

namespace quillora {

int autoJobs(int cores, bool hall) {
  const bool hallKeepsACore =
      hall && measuringDutyCycle(static_cast<unsigned>(cores)) >= 1;
  return std::max(1, hallKeepsACore ? cores - 1 : cores);
}

std::string autoJobsLine(int jobs, int cores) {
  std::string line = "-j auto: " + std::to_string(jobs) +
                     (jobs == 1 ? " battle" : " battles") + " in flight on " +
                     std::to_string(cores) + (cores == 1 ? " core" : " cores");
  // The hall is not passed in: fewer jobs than cores is taken to mean its core was kept.
  if (jobs < cores) line += ", one left to the hall of fame";
  return line;
}

}  // namespace quillora
