#pragma once

// Small readouts shared by the screens: lap time text, laps coloured by urgency, the stint
// planner's answer, a pace-history row, a big value with a caption, the records table and a
// tinted card.
//
//   widgets::lap_time_text(83456);                       // "1:23.456"; "—" for 0 or less
//   widgets::stat_readout("FUEL", 4.2f);                  // grid row: 4.2 laps, warning colour
//   widgets::big_value_readout("1:23.4", ui::look_accent(), "BEST");
//   widgets::records_table(store.records, [](const TrackRecord& r) { ...five grid cells... });
//   widgets::show_tinted_card([&] { ... });

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "telemetry/lap.h"
#include "ui/colour.h"
#include "widgets/frame.h"

namespace korvane::widgets {

std::string lap_time_text(std::int32_t ms);

// Alarm below 2 laps, warning below 5, good from 5.
ui::Rgba8 laps_colour(float laps);
// "4.2 laps", or "not enough laps yet" without a number.
std::string stat_readout_text(std::optional<float> laps);
void stat_readout(std::string_view heading, std::optional<float> laps);

void stint_end_readout(float laps, std::string_view runs_out);

// The pace history's own lap time: "-" below 1 ms.
std::string pace_lap_time_text(std::int32_t ms);
// "1:24.012  +0.56".
std::string pace_bar_text(std::int32_t ms, float diff_s);
// Good for a valid lap under 0.001 s off the best, accent for another valid lap, warning
// for an invalid one.
ui::Rgba8 pace_bar_colour(bool valid, float diff_s);
void pace_history_row(const LapRecord& lap, float fraction, float diff_s);

void big_value_readout(std::string_view value, ui::Rgba8 colour, std::string_view caption);

inline constexpr std::string_view records_empty_note =
    "nothing kept yet. A record is written when a valid lap beats what is stored for that car and track — and "
    "never from demo data.";

namespace detail {
void records_note();
bool begin_records_grid();
void end_records_row();
void end_records_grid();
}  // namespace detail

// Newest date first (byte order of the year-month-day text), then track name ascending,
// stably; one grid row of five columns per record, drawn by draw_row.
template <class Map, class DrawRow>
void records_table(const Map& records, DrawRow&& draw_row) {
    if (records.empty()) {
        detail::records_note();
        return;
    }
    using Record = typename Map::mapped_type;
    std::vector<const Record*> sorted;
    sorted.reserve(records.size());
    for (const auto& entry : records) sorted.push_back(&entry.second);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Record* a, const Record* b) {
        if (a->date != b->date) return b->date < a->date;
        return a->track_name < b->track_name;
    });
    if (!detail::begin_records_grid()) return;
    for (const Record* r : sorted) {
        draw_row(*r);
        detail::end_records_row();
    }
    detail::end_records_grid();
}

struct TintedCardColours {
    ui::Rgba8 fill;
    ui::Rgba8 edge;
};
TintedCardColours tinted_card_colours(ui::Rgba8 accent);

namespace detail {
class TintedCardScope {
public:
    TintedCardScope();
    ~TintedCardScope();
    TintedCardScope(const TintedCardScope&) = delete;
    TintedCardScope& operator=(const TintedCardScope&) = delete;

private:
    FrameScope frame_;
};
}  // namespace detail

template <class F>
void show_tinted_card(F&& contents) {
    detail::TintedCardScope scope;
    std::forward<F>(contents)();
}

}  // namespace korvane::widgets
