#pragma once

// The RECORDS screen's panels, drawn from one frame's copy: the HERE AND NOW row (what you
// are measured against, TODAY, what you have already shown), this session's laps against the
// reference, and every record kept.

#include <optional>
#include <vector>

#include "records/records_store.h"
#include "screens/records/records_figures.h"
#include "widgets/readouts.h"

namespace korvane {

// The part of the reading these panels read, and the session's laps.
struct RecordsFrame {
    Fixed fixed;
    std::vector<LapTimes> laps;
};

void here_and_now_row(const RecordsFrame& frame, const std::optional<TrackRecord>& reference);
void laps_against_reference_panel(const std::vector<LapTimes>& laps, const std::optional<TrackRecord>& reference);
// `order` is kept by the caller from frame to frame: the table is sorted when the store changes.
void every_record_kept_panel(const RecordsStore& store, widgets::RecordsOrder<TrackRecord>& order);

}  // namespace korvane
