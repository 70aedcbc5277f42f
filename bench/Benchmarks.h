// The benchmark groups, each registering its benchmarks and the figures of the closing table.
#pragma once

#include <vector>

#include "bench/Summary.h"

namespace vortalis {

void RegisterRedrawBenchmarks(std::vector<Figure>& figures);
void RegisterWindowBenchmarks(std::vector<Figure>& figures);
void RegisterFileBenchmarks(std::vector<Figure>& figures);
void RegisterStartupBenchmarks(std::vector<Figure>& figures);
void RegisterRecoveryBenchmarks(std::vector<Figure>& figures);
void RegisterSmoothBenchmarks(std::vector<Figure>& figures);

}  // namespace vortalis
