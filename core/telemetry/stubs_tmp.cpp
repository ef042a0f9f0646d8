#include "telemetry/car_class.h"
#include "telemetry/catalogue.h"
#include "telemetry/corners.h"
#include "telemetry/json_text.h"
#include "telemetry/lap_json.h"
#include "telemetry/lap_math.h"
#include "telemetry/reading_json.h"
#include "telemetry/strict_json.h"
#include "base/clock.h"

namespace korvane {
// Placeholder bodies while the real ones are written.
std::string_view session_status_name(SessionStatus) { return "Off"; }
std::string_view session_kind_name(SessionKind) { return "Unknown"; }
std::optional<SessionStatus> session_status_from_name(std::string_view) { return {}; }
std::optional<SessionKind> session_kind_from_name(std::string_view) { return {}; }
TelemetryPoint sample_from_reading(const Reading&) { return {}; }
SampleRing::SampleRing(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}
void SampleRing::push(const TelemetryPoint& s) {
    if (slots_.size() < capacity_) { slots_.push_back(s); ++size_; return; }
    slots_[head_] = s; head_ = (head_ + 1) % capacity_;
}
void SampleRing::clear() { slots_.clear(); head_ = 0; size_ = 0; }
std::vector<TelemetryPoint> SampleRing::to_vector() const { return {begin(), end()}; }
std::optional<std::int32_t> value_at_distance(std::span<const TelemetryPoint>, float) { return {}; }
std::optional<std::int32_t> lap_delta_at(std::span<const TelemetryPoint>, std::span<const TelemetryPoint>, float) { return {}; }
std::string format_lap_ms(std::int32_t) { return "—"; }
std::vector<const TelemetryPoint*> current_lap_trace(const SampleRing&) { return {}; }
std::size_t current_lap_start(const SampleRing&) { return 0; }
std::vector<TelemetryPoint> current_lap_samples(const SampleRing&) { return {}; }
std::vector<TelemetryPoint> sample_window(const SampleRing&, std::size_t) { return {}; }
std::vector<float> sector_split_times(std::span<const TelemetryPoint>, const std::array<std::int32_t, 3>&) { return {}; }
std::vector<CornerFigures> find_corners(std::span<const TelemetryPoint>) { return {}; }
LapComparison compare_lap_traces(std::span<const TelemetryPoint>, std::span<const TelemetryPoint>, std::span<const CornerFigures>, std::span<const CornerFigures>) { return {}; }
std::vector<ChannelEntry> build_channel_catalogue() { return {}; }
const std::vector<ChannelEntry>& channel_catalogue() { static const auto c = build_channel_catalogue(); return c; }
std::vector<std::size_t> find_channel_preset() { return {}; }
std::optional<CarClass> car_class_of(std::string_view) { return {}; }
std::string_view car_class_name(std::optional<CarClass>) { return "Unknown"; }
void append_json_float(std::string&, float) {}
void append_json_string(std::string&, std::string_view) {}
bool is_valid_utf8(std::string_view) { return true; }
std::expected<nlohmann::json, std::string> parse_strict_json(std::string_view, const JsonLimits&) { return std::unexpected("not built yet"); }
std::string json_position_text(std::string_view, std::size_t) { return {}; }
void append_reading_json(std::string&, const Reading&) {}
std::string reading_to_json(const Reading&) { return {}; }
std::expected<Reading, std::string> reading_from_json(std::string_view) { return std::unexpected("not built yet"); }
std::expected<Reading, std::string> reading_from_json_value(const nlohmann::json&) { return std::unexpected("not built yet"); }
std::string lap_to_json(const LapData&) { return {}; }
std::expected<LapData, std::string> lap_from_json(std::string_view) { return std::unexpected("not built yet"); }
}
