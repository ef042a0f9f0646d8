#include "screens/analysis/analysis_screen.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "live/live_state.h"
#include "screens/analysis/analysis_figures.h"
#include "screens/analysis/analysis_pages.h"
#include "screens/analysis/overview_figures.h"
#include "screens/car/car_panel.h"
#include "screens/live_frame.h"
#include "storage/folders.h"
#include "storage/saved_laps.h"
#include "telemetry/catalogue.h"
#include "telemetry/lap_math.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/repaint.h"
#include "ui/text.h"
#include "widgets/panel.h"
#include "widgets/playback.h"

namespace korvane {

namespace {

// The file list is looked at again this often while the screen shows.
constexpr auto k_relist_every = std::chrono::seconds(2);

bool has_map(unsigned tab) {
    const auto t = static_cast<AnalysisTab>(tab);
    return t == AnalysisTab::AllChannels || t == AnalysisTab::Map;
}

// The pages that read the whole trace of a picked lap, or the lap being driven when it has none.
bool reads_whole_lap(unsigned tab) {
    const auto t = static_cast<AnalysisTab>(tab);
    return t == AnalysisTab::Map || t == AnalysisTab::Corners;
}

bool has_playback(unsigned tab) {
    const auto t = static_cast<AnalysisTab>(tab);
    return t == AnalysisTab::AllChannels || t == AnalysisTab::Traces || t == AnalysisTab::Map;
}

}  // namespace

const std::vector<std::string>& analysis_tab_titles() {
    static const std::vector<std::string> titles{"OVERVIEW", "ALL CHANNELS", "TRACES",      "MAP",
                                                 "CORNERS",  "DYNAMICS",     "ENGINE",      "CONSISTENCY"};
    return titles;
}

LapFolders default_lap_folders() { return {saved_laps_folder(), sessions_folder()}; }

AnalysisScreen::AnalysisScreen(LapFolders folders, const Clock& clock)
    : folders_(std::move(folders)), clock_(clock) {}

AnalysisScreen::~AnalysisScreen() = default;

void AnalysisScreen::set_tab(unsigned index) {
    if (index < k_analysis_tab_count) choice_.tab = index;
}

void AnalysisScreen::ui(LiveState& live) {
    Frame f;
    {
        const LiveSubTabs tabs{"ANALYSIS", analysis_tab_titles(), &choice_.tab};
        std::unique_lock lock = live_screen_frame(live, &tabs);
        if (!lock) return;
        f = copy_analysis_frame(live, choice_, driving_, track_);
    }
    keep_files_fresh(f);
    take_worker_answers();
    draw(live, f);
}

std::optional<std::uint64_t> AnalysisScreen::shown_reading_key(const LiveState& live) const {
    if (!live.newest || analysed_session_lap(live.laps, choice_.picked_lap) == nullptr) return std::nullopt;
    ReadingKey key;
    key.add(choice_.tab).add(*choice_.picked_lap).add(choice_.against_lap ? 1 + *choice_.against_lap : 0);
    key.add(reinterpret_cast<std::uintptr_t>(choice_.loaded_lap.get()));
    add_finished_laps(key, live.laps);
    key.add(quiet_game_note(live.quiet_for).value_or(""));
    key.add(live.laps_written ? 1 + std::uint64_t{*live.laps_written} : 0);
    key.add(live.track_generation).add(reinterpret_cast<std::uintptr_t>(live.car_shape.get()));
    key.add(live.car_sheet.name);
    for (const auto* curve : {&live.car_sheet.torque_curve, &live.car_sheet.power_curve}) {
        key.add(curve->size());
        for (const std::array<float, 2>& p : *curve) key.add(std::bit_cast<std::uint32_t>(p[0])).add(std::bit_cast<std::uint32_t>(p[1]));
    }
    return key.value();
}

void AnalysisScreen::wait_for_files() const {
    if (worker_) worker_->wait_idle();
}

AnalysisFrameCopy copy_analysis_frame(const LiveState& live, AnalysisChoice& choice, GrowingLapThinner& driving,
                                      AnalysisTrack& track) {
    AnalysisFrameCopy f;
    f.laps = live.laps;
    f.quiet_for = live.quiet_for;
    f.laps_written = live.laps_written;
    if (choice.tab == static_cast<unsigned>(AnalysisTab::Engine)) f.car_sheet = live.car_sheet;
    settle_first_pick(choice, f.laps.size());
    keep_lap_choices(choice, f.laps);
    const LapData* picked = analysed_session_lap(f.laps, choice.picked_lap);
    // The pages with a map or a corner list read the track's outline and turns.
    const auto tab = static_cast<AnalysisTab>(choice.tab);
    if (has_map(choice.tab) || tab == AnalysisTab::Corners || tab == AnalysisTab::Consistency ||
        tab == AnalysisTab::Overview) {
        refresh_analysis_track(track, live.track_generation, live.track_content, live.circuit_line, live.pit_lane);
    }
    if (has_map(choice.tab)) f.car_shape = live.car_shape;
    // MAP and CORNERS take the lap being driven when the picked lap has no samples.
    const bool map_needs_driving = reads_whole_lap(choice.tab) && picked != nullptr && picked->telemetry_trace.empty();
    if (picked == nullptr || map_needs_driving) {
        driving.update(live.samples);
        f.driving = true;
    }
    return f;
}

void AnalysisScreen::keep_files_fresh(const Frame& f) {
    if (!worker_) {
        const LapFolders folders = folders_;
        worker_ = std::make_unique<LapFilesWorker>([folders] { return saved_lap_files(folders.saved, folders.sessions); },
                                                   [](const std::filesystem::path& p) { return load_saved_lap(p); });
    }
    const auto now = clock_.now();
    if (!listed_ || f.laps_written != laps_written_seen_ || now - listed_at_ >= k_relist_every) {
        worker_->list();
        listed_ = true;
        laps_written_seen_ = f.laps_written;
        listed_at_ = now;
    }
    // A reading builds no frame while nothing it brings shows: the list is looked at on time.
    const auto due = listed_at_ + k_relist_every - now;
    ui::request_repaint_after(std::max(0.0, std::chrono::duration<double>(due).count()));
}

void AnalysisScreen::take_worker_answers() {
    if (auto listing = worker_->take_listing()) files_ = std::move(*listing);
    if (auto loaded = worker_->take_load()) {
        apply_lap_load(choice_, loaded->path, std::move(loaded->result));
    }
    // An answer on its way: look again soon even when nothing else moves.
    if (worker_->busy()) ui::request_repaint_after(0.05);
}

void AnalysisScreen::choose_samples(LiveState& live, Frame& f) {
    const LapData* picked = analysed_session_lap(f.laps, choice_.picked_lap);
    if (picked != nullptr) {
        if (analysed_from_.get() != picked) {
            for (const SharedLap& lap : f.laps) {
                if (lap.get() == picked) analysed_from_ = lap;
            }
            analysed_ = lap_sample_refs(picked->telemetry_trace);
        }
    } else {
        // A press on LIVE in this frame: the lap being driven was not copied yet.
        if (!f.driving) {
            std::lock_guard lock(live.mutex);
            driving_.update(live.samples);
        }
        analysed_from_.reset();
        analysed_ = driving_.thinned();
    }
    const LapData* ref = reference_lap(choice_, f.laps);
    if (ref == nullptr) {
        reference_from_.reset();
        reference_.clear();
    } else if (reference_from_.get() != ref) {
        reference_from_ = choice_.loaded_lap;
        for (const SharedLap& lap : f.laps) {
            if (lap.get() == ref) reference_from_ = lap;
        }
        reference_ = lap_sample_refs(ref->telemetry_trace);
    }
}

void AnalysisScreen::draw(LiveState& live, Frame& f) {
    const std::optional<std::int32_t> best = best_valid_lap_ms(f.laps);
    if (!f.laps.empty()) {
        live_lap_row(f.laps, best, choice_);
        ui::add_space(8.0f);
    }
    choice_.laps_seen = f.laps.size();

    AgainstPress press = comparison_lap_row(f.laps, files_, folders_.saved, choice_);
    if (press.load) worker_->load(std::move(*press.load));
    if (press.chose_session) worker_->forget_load();
    if (choice_.load_error) tone_label({*choice_.load_error, Tone::Alarm}, 11.0f);
    choice_.files_seen = files_.size();
    keep_lap_choices(choice_, f.laps);
    ui::add_space(6.0f);

    choose_samples(live, f);
    const std::vector<ToneText> status = analysis_status_line(f.laps, choice_.picked_lap, analysed_, f.quiet_for);
    for (std::size_t i = 0; i < status.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        tone_label(status[i], 11.0f);
    }
    ui::add_space(6.0f);

    if (has_playback(choice_.tab)) {
        widgets::tight_panel("PLAY THE LAP BACK", [&] {
            widgets::playback_bar(choice_.playback, analysed_lap_seconds(analysed_), choice_.cursor,
                                  analysed_from_ != nullptr);
        });
        ui::add_space(6.0f);
    }
    draw_page(f);
}

MapInputs AnalysisScreen::map_inputs_for(const Frame& f) const {
    MapSources src;
    src.picked = analysed_session_lap(f.laps, choice_.picked_lap);
    src.analysed = analysed_;
    src.driving = driving_.thinned();
    src.reference = reference_;
    src.track = &track_;
    src.corners = &lap_corners_;
    if (std::optional<car::CarShapeView> shape = car::car_shape_view(f.car_shape.get())) {
        src.car_shape = circuit::MapCarShape{shape->outline, shape->length_m};
    }
    return map_inputs(static_cast<AnalysisTab>(choice_.tab), src);
}

std::span<const TelemetryPoint> AnalysisScreen::whole_lap(const Frame& f) const {
    return whole_lap_samples(analysed_session_lap(f.laps, choice_.picked_lap), driving_.thinned());
}

void AnalysisScreen::draw_page(const Frame& f) {
    const auto tab = static_cast<AnalysisTab>(choice_.tab);
    // Each page's plots keep their zoom under the page's own ids.
    ImGui::PushID(static_cast<int>(choice_.tab));
    const bool plotted = tab == AnalysisTab::AllChannels || tab == AnalysisTab::Traces ||
                         tab == AnalysisTab::Dynamics || tab == AnalysisTab::Engine;
    if (tab == AnalysisTab::Traces && !choice_.traces_channels_set) {
        choice_.traces_channels = find_channel_preset();
        choice_.traces_channels_set = true;
    }
    if (plotted && analysed_.size() < 2) {
        ui::label(k_gathering_samples, ui::TextStyle{ImGui::GetFontSize(), ui::current_theme().weak_text, ui::Face::Sans});
    } else {
        switch (tab) {
            case AnalysisTab::Overview: {
                const LapData* lap = overview_lap(f.laps, choice_.picked_lap);
                const std::vector<CornerFigures> none;
                overview_page(lap, f.laps, best_valid_lap_ms(f.laps), choice_.picked_lap,
                              lap != nullptr ? lap_corners_.of(lap->telemetry_trace, track_.sections) : none);
                break;
            }
            case AnalysisTab::Traces: traces_page(choice_, analysed_, reference_); break;
            case AnalysisTab::Dynamics: dynamics_page(analysed_, whole_lap(f)); break;
            case AnalysisTab::Engine: engine_page(analysed_, whole_lap(f), f.car_sheet); break;
            case AnalysisTab::Map: map_page(map_inputs_for(f), choice_); break;
            case AnalysisTab::AllChannels: all_channels_page(map_inputs_for(f), choice_, analysed_, reference_); break;
            case AnalysisTab::Consistency: consistency_page(consistency_.measure(f.laps, track_.sections)); break;
            case AnalysisTab::Corners: {
                const LapData* picked = analysed_session_lap(f.laps, choice_.picked_lap);
                const bool whole = picked != nullptr && !picked->telemetry_trace.empty();
                const float length = whole ? picked->track_length_m : 0.0f;
                const LapData* ref = reference_lap(choice_, f.laps);
                const LapTiming timing{whole ? picked->lap_time_ms : 0, ref != nullptr ? ref->lap_time_ms : 0, !whole};
                corners_page(corners_.measure(whole_lap_samples(picked, driving_.thinned()), reference_, timing, length,
                                              track_.sections),
                             reference_text(choice_, f.laps), choice_.cursor);
                break;
            }
        }
    }
    ImGui::PopID();
}

void analysis_screen_ui(AnalysisScreen& screen, LiveState& live) { screen.ui(live); }

}  // namespace korvane
