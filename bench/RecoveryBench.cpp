// Keeping the recovery file after a change: the design of 500 points written as text, locked and
// put in place atomically, against a bare fwrite of the same bytes to the same folder.
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/Benchmarks.h"
#include "core/format/DesignText.h"
#include "files/RecoveryFile.h"

namespace vortalis {

namespace {

// Fills points 1 to 500 of layer 0 by arithmetic alone, so that both benchmarks write the same
// text in every run.
std::unique_ptr<DesignStore> FiveHundredPoints() {
  auto store = std::make_unique<DesignStore>();
  for (int i = 1; i <= 500; ++i) {
    // The remainder keeps x between -1450.25 and 1448.75: point 1 lands at -1413.25, point 500 at
    // -350.25.
    store->PointX[0][i] = static_cast<float>((i * 37) % 2900) - 1450.25f;
    store->PointY[0][i] = static_cast<float>((i * 91) % 2900) - 1450.5f;
    // Repeats stay within 1 to 99: point 98 gets 99, point 99 starts again at 1.
    store->PointRepeats[0][i] = static_cast<std::int16_t>(1 + i % 99);
    // The product is taken before the mask. At point 500 it is 1,327,217,500, which still fits a
    // 32-bit int; more points could overflow it.
    store->PointColor[0][i] = i * 2654435 & 0xFFFFFF;
    store->Bilateral[0][i] = i % 2 ? kTrue : kFalse;
  }
  store->CurrentPoint = store->LayerCount[0] = 500;
  return store;
}

void RecoveryWrite(benchmark::State& state) {
  const auto store = FiveHundredPoints();
  QTemporaryDir dir;
  // Declared after the folder, so it is destroyed before the folder is removed.
  LockedFile file;
  for (auto _ : state) {
    RecoveryRecord record;
    record.designText = WriteDesignText(*store);
    benchmark::DoNotOptimize(file.Replace(dir.path().toStdString(), RecoveryText(record)));
  }
}

void BareWrite(benchmark::State& state) {
  // The text is made once, untimed, so a pass is only open, write and close.
  const std::string text = WriteDesignText(*FiveHundredPoints());
  QTemporaryDir dir;
  const std::string path = (dir.path() + "/bare.vtl").toStdString();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
}

}  // namespace

void RegisterRecoveryBenchmarks(std::vector<Figure>& figures) {
  benchmark::RegisterBenchmark("Recovery/Vortalis", RecoveryWrite)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("Recovery/fwrite", BareWrite)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
  // The limit alone decides: 1000 microseconds of CPU time. The baseline serves the ratio column.
  figures.push_back({"recovery file, 500 points",
                     {"Recovery/Vortalis/real_time"},
                     {"Recovery/fwrite/real_time"},
                     Target::CpuBelow,
                     1000,
                     ""});
}

}  // namespace vortalis
