#pragma once

// Small readouts shared by the screens: lap time text, laps coloured by urgency, the stint
// planner's answer, a pace-history row, a big value with a caption, the records table and a
// tinted card.
//
//   widgets::lap_time_text(83456);                       // "1:23.456"; "—" for 0 or less
//   widgets::stat_readout("FUEL", 4.2f);                  // grid row: 4.2 laps, warning colour
//   widgets::big_value_readout("1:23.4", ui::look_accent(), "BEST");
//   widgets::records_table(store.records, order, store.revision, headings, [](const TrackRecord& r) { ...five cells... });
//   widgets::show_tinted_card([&] { ... });

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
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
void records_header(std::span<const std::string_view> headings);
// Calls draw(i) for the rows of a list of `count` rows of one height that are in view, the
// others skipped by their height (ImGuiListClipper).
void clipped_rows(int count, const std::function<void(int)>& draw);
}  // namespace detail

// The records in the table's order: newest date first (byte order of the year-month-day text),
// then track name ascending, stably. Sorted again only when the map, its size or the caller's
// revision of it changed, so a long table costs no sort per frame.
template <class Record>
class RecordsOrder {
public:
    template <class Map>
    const std::vector<const Record*>& of(const Map& records, std::uint64_t revision) {
        if (valid_ && source_ == &records && revision_ == revision && sorted_.size() == records.size()) return sorted_;
        sorted_.clear();
        sorted_.reserve(records.size());
        for (const auto& entry : records) sorted_.push_back(&entry.second);
        std::stable_sort(sorted_.begin(), sorted_.end(), [](const Record* a, const Record* b) {
            if (a->date != b->date) return b->date < a->date;
            return a->track_name < b->track_name;
        });
        valid_ = true;
        source_ = &records;
        revision_ = revision;
        return sorted_;
    }

private:
    bool valid_ = false;
    const void* source_ = nullptr;
    std::uint64_t revision_ = 0;
    std::vector<const Record*> sorted_;
};

// One grid row of five columns per record in `order`'s order, drawn by draw_row, under a
// header of `headings` (none when empty); only the rows in view are drawn.
template <class Map, class DrawRow>
void records_table(const Map& records, RecordsOrder<typename Map::mapped_type>& order, std::uint64_t revision,
                   std::span<const std::string_view> headings, DrawRow&& draw_row) {
    if (records.empty()) {
        detail::records_note();
        return;
    }
    const auto& sorted = order.of(records, revision);
    if (!detail::begin_records_grid()) return;
    if (!headings.empty()) detail::records_header(headings);
    detail::clipped_rows(static_cast<int>(sorted.size()), [&](int i) {
        draw_row(*sorted[static_cast<std::size_t>(i)]);
        detail::end_records_row();
    });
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
