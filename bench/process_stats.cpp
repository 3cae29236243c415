/*
 * Reads CPU time and peak memory with getrusage, and picks percentiles by nearest rank from a
 * sorted copy of the values.
 */
#include "bench/process_stats.h"

#include <sys/resource.h>

#include <algorithm>

namespace bench {

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // the kernel counts KiB
}

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // Adding 0.5 rounds to the nearest index: 0.95 of 10 values gives 9.05, so index 9; the median
  // of 4 gives 2, the upper middle one.
  const auto i = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[i];
}

double median(std::vector<double> values) {
  return percentile(std::move(values), 0.5);
}

}  // namespace bench
