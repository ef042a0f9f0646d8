// Headless at 1280×800, frames of screens whose lists grow with the user's data: RECORDS ›
// EVERYTHING KEPT with 10, 1,000 and 10,000 records in records.json, SETUP › ON DISK with 10,
// 500 and 5,000 setups of the driven car, and a user screen of 10, 100 and 1,000 rows over a
// demo session. A frame's cost should not follow the number of rows.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <thread>

#include "kvl/document_files.h"
#include "kvl/slots.h"
#include "live/live_state.h"
#include "records/records_store.h"
#include "screens/kvl/draw.h"
#include "screens/kvl/prepare.h"
#include "screens/records/records_screen.h"
#include "screens/setup/setup_screen.h"
#include "storage/atomic_file.h"
#include "storage/folders.h"
#include "support/screen_bench.h"

namespace korvane {
namespace {

void BM_RecordsEverythingKeptFrame(benchmark::State& state) {
    bench::scratch_data_folder();
    RecordMap records;
    for (int i = 0; i < state.range(0); ++i) {
        TrackRecord r{fmt::format("car_{:05}", i), fmt::format("track_{:03}", i % 300), "", 90'000 + i, "Jo",
                      fmt::format("2025-{:02}-{:02}", 1 + i % 12, 1 + i % 28), "This session"};
        records.emplace(record_key(r), std::move(r));
    }
    const std::filesystem::path path = data_folder() / "records.json";
    std::filesystem::create_directories(path.parent_path());
    if (!write_file_atomically(path, records_json(records))) state.SkipWithError("records.json not written");
    static const std::atomic<bool> logbook_off{false};
    RecordsScreen screen(logbook_off);
    screen.set_tab(1);
    LiveState live;
    bench::time_frames(state, live, [&] { screen.ui(live); });
    state.counters["records"] = static_cast<double>(screen.store() ? screen.store()->records.size() : 0);
}
BENCHMARK(BM_RecordsEverythingKeptFrame)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A cloud that is never reached (its manifest waits for the stop): only the bench writes the list.
SetupCloudFetches unreached_cloud() {
    SetupCloudFetches f;
    f.manifest = [](const std::atomic<bool>* cancel) -> SetupCloudFetches::ManifestResult {
        while (cancel != nullptr && !cancel->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return std::unexpected(std::string("cancelled"));
    };
    return f;
}

void BM_SetupOnDiskFrame(benchmark::State& state) {
    LiveState live;
    {
        Reading r;
        r.fixed.car_model = "ks_bmw_m235i_racing";
        r.fixed.track = "monza";
        r.capabilities.setups = true;
        live.newest = r;
    }
    SetupScreen screen("assetto_corsa", unreached_cloud());
    std::vector<CarSetup> setups(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < setups.size(); ++i) {
        setups[i].name = fmt::format("setup number {:05} for the long straight", i);
        setups[i].car_id = "ks_bmw_m235i_racing";
        setups[i].fuel = static_cast<std::uint32_t>(i % 60);
    }
    screen.shared().car_setups.set(std::move(setups));
    screen.choices().chosen_disk_setup = 3;
    bench::time_frames(state, live, [&] { screen.ui(live); });
    state.counters["setups"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SetupOnDiskFrame)->Arg(10)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

std::string rows_document(std::int64_t rows) {
    std::string text = "panel MANY ROWS\n";
    for (std::int64_t i = 0; i < rows; ++i) {
        if (i % 2 == 0) text += fmt::format("Speed {} (km/h) = speed * {}\n", i, 1 + i % 7);
        else text += fmt::format("Throttle {} (%) 0..100 = throttle * 100\n", i);
    }
    return text;
}

void BM_UserScreenRowsFrame(benchmark::State& state) {
    const LiveState& live = bench::ten_lap_demo_state();
    kvl::UserScreenTab tab;
    tab.document = kvl::compile_document(rows_document(state.range(0)));
    tab.name = "ROWS";
    bench::time_frames(state, live, [&] {
        const auto sample = kvl::prepare_screen(tab, const_cast<LiveState&>(live));
        kvl::draw_screen(tab, 0, sample ? &*sample : nullptr, kvl::app_slot_store());
    });
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_UserScreenRowsFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
