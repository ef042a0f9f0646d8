#pragma once

// The RECORDS screen: HERE AND NOW (the reference, today's best and this session's laps
// against it), EVERYTHING KEPT (every record in records.json) and PAST SESSIONS (every kept
// session, with the logbook while its module is on). It opens its own records store at its
// first frame, so a list that only describes the screens reads nothing, and never reloads it.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "modules/logbook/logbook_panel.h"
#include "records/records_store.h"
#include "screens/records/records_figures.h"
#include "screens/screen.h"
#include "storage/sessions.h"
#include "widgets/readouts.h"

namespace korvane {

class RecordsScreen : public Screen {
public:
    // `logbook_on` is read every frame; it outlives the screen.
    explicit RecordsScreen(const std::atomic<bool>& logbook_on);

    std::string title() const override { return "RECORDS"; }
    std::vector<std::string> tabs() const override;
    std::optional<std::string> replaces() const override { return std::nullopt; }
    // 0 HERE AND NOW, 1 EVERYTHING KEPT, 2 PAST SESSIONS (listed again); others ignored.
    void set_tab(unsigned index) override;
    void ui(LiveState& live) override;
    // The reading's car and track; the finished laps on HERE AND NOW, the laps written on PAST SESSIONS.
    std::optional<std::uint64_t> shown_reading_key(const LiveState& live) const override;

    unsigned tab() const { return tab_; }
    const std::optional<RecordsStore>& store() const { return store_; }
    const HeldReference& reference() const { return reference_; }
    const std::vector<PastSession>& kept_sessions() const { return kept_sessions_; }

private:
    void records_tabs(LiveState& live);
    void past_sessions(LiveState& live);

    const std::atomic<bool>& logbook_on_;
    std::optional<RecordsStore> store_;
    HeldReference reference_;
    std::vector<PastSession> kept_sessions_;
    bool sessions_listed_ = false;
    unsigned tab_ = 0;
    LogbookCache logbook_;
    widgets::RecordsOrder<TrackRecord> records_order_;
};

}  // namespace korvane
