#include "config/ConfigManager.h"
#include "config/ConfigMission.h"
#include "config/ConfigRecordReader.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace KorvProject;

namespace {

// A mission table text of the given number of rows, shaped like the shipped one: a comment line
// every 50 rows, 13 columns of whole and decimal numbers.
std::string MissionText(int rows) {
    std::string text =
        "iD\tmission\tmType\ttype\tpoolIndex\tspeed\tpX\tpY\tpZ\trangeAttack\trangeSlide\tspeedSlide\talphaZSlide\n";
    for (int row = 0; row < rows; ++row) {
        if (row % 50 == 0) text += "// mission block\n";
        const int lane = row % 7 - 3;
        text += std::to_string(row + 1) + "\t" + std::to_string(row / 6) + "\t" + std::to_string(row % 4 - 1) + "\t" +
                std::to_string(row % 5 == 0 ? 1 : 0) + "\t" + std::to_string(row % 3) + "\t6.5\t" +
                std::to_string(lane * 2.25).substr(0, 5) + "\t0\t" + std::to_string(30 + row % 40) +
                ".5\t8.25\t5\t12.75\t-1.5\n";
    }
    return text;
}

// The record reader alone: splitting and converting a 100 000-row mission text.
void BM_ReadMissionText(benchmark::State& state) {
    const std::string text = MissionText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto records = VellFramework::ConfigRecordReader<ConfigMissionRecord>::ReadAll(text);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReadMissionText)->Arg(100000)->Unit(benchmark::kMillisecond);

// A full table load of the same text: reading, the iD index, derived fields and master lists.
void BM_LoadMissionTable(benchmark::State& state) {
    const std::string text = MissionText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ConfigMission table;
        table.LoadFromString(text);
        benchmark::DoNotOptimize(table.count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadMissionTable)->Arg(100000)->Unit(benchmark::kMillisecond);

// Start-up cost of the config: all six shipped tables loaded from the data directory (the
// source tree's assets/ unless a data directory was set), files read from disk each time.
void BM_LoadShippedTables(benchmark::State& state) {
    for (std::string_view path : ConfigManager::kResourcePaths) {
        if (!std::filesystem::is_regular_file(KorvEngine::Resources::DataDir() / (std::string(path) + ".txt"))) {
            state.SkipWithError(("no shipped table file " + std::string(path) + ".txt in " +
                                 KorvEngine::Resources::DataDir().string())
                                    .c_str());
            return;
        }
    }
    ConfigManager& manager = ConfigManager::instance();
    KorvEngine::Log::SetConsoleEnabled(false);
    for (auto _ : state) manager.Reload();
    KorvEngine::Log::SetConsoleEnabled(true);
    if (!manager.AllLoaded()) state.SkipWithError("a shipped table failed to load (run korv --check-config)");
    int rows = 0;
    for (const ConfigManager::SlotStatus& slot : manager.Status()) rows += slot.count;
    state.counters["rows"] = rows;
    manager.UnLoad();
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMicrosecond);

}  // namespace
