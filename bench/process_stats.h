// What this process has used so far, from the kernel's own accounting.
#pragma once

#include <vector>

namespace bench {

// User plus system CPU time of every thread of the process.
double cpuSeconds();
// The largest resident set the process has had.
double peakRssMiB();
// Median of the values; 0 for none.
double median(std::vector<double> values);
// The value that `share` (0..1) of the values are at or below; 0 for none.
double percentile(std::vector<double> values, double share);

}  // namespace bench
