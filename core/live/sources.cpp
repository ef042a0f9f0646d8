#include "live/sources.h"

#include <cmath>

namespace korvane {

GameReadingSource::GameReadingSource(std::unique_ptr<GameReader> reader, const Clock& clock)
    : reader_(std::move(reader)), clock_(clock) {}

std::optional<Reading> GameReadingSource::poll() {
    if (!reader_) return std::nullopt;
    if (!reader_->is_connected()) {
        const auto now = clock_.now();
        if (last_attempt_ && now >= *last_attempt_ && now - *last_attempt_ < std::chrono::seconds(1))
            return std::nullopt;
        last_attempt_ = now;
        if (auto connected = reader_->connect(); !connected) {
            problem_ = connected.error();
            return std::nullopt;
        }
        problem_.reset();
    }
    auto read = reader_->read();
    if (!read) {
        problem_ = read.error();
        return std::nullopt;
    }
    if (!*read || !(*read)->new_data) return std::nullopt;
    if ((*read)->reading.session.status == SessionStatus::Off) {
        menu_ = std::move((*read)->reading);
        return std::nullopt;
    }
    return std::move((*read)->reading);
}

std::optional<Reading> GameReadingSource::take_menu_reading() {
    std::optional<Reading> out = std::move(menu_);
    menu_.reset();
    return out;
}

TrackFiles demo_track_files(const DemoCircuit& c) {
    TrackFiles files;
    for (const DemoCorner& corner : c.corners) files.content.sections.push_back({corner.name, corner.start, corner.end});
    const std::size_t n = c.points.size();
    files.content.ai_line.reserve(n);
    files.line.points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const DemoPoint& p = c.points[i];
        const DemoPoint& q = c.points[(i + 1) % n];
        files.content.ai_line.push_back({p.x, p.elevation, p.z, p.distance_m});
        const float dx = q.x - p.x, dy = q.z - p.z;
        const float len = std::hypot(dx, dy);
        CircuitPoint point;
        point.x = p.x;
        point.y = p.z;
        point.dx = len > 0 ? dx / len : 1.0f;
        point.dy = len > 0 ? dy / len : 0.0f;
        point.has_widths = 1;
        point.w1 = p.width_left;
        point.w2 = p.width_right;
        point.distance = p.distance_m;
        files.line.points.push_back(point);
    }
    if (!files.line.points.empty()) {
        // Close the loop: the last point stands on the line again, a full lap along.
        CircuitPoint end = files.line.points.front();
        end.distance = c.length_m;
        files.line.points.push_back(end);
    }
    files.pit_lane.points = c.pit_lane;
    return files;
}

CarFiles demo_car_files(const DemoCircuit& c) {
    CarFiles files;
    files.sheet.name = "Demo GT3";
    // A turbocharged six: flat torque through the middle, power tailing off at the limiter.
    for (int rpm = 2000; rpm <= c.car.max_rpm; rpm += 500) {
        const float x = static_cast<float>(rpm);
        const float torque = 420.0f + 180.0f * std::exp(-std::pow((x - 5200.0f) / 2600.0f, 2.0f));
        files.sheet.torque_curve.push_back({x, torque});
        files.sheet.power_curve.push_back({x, torque * x / 7121.0f});  // bhp from Nm and rpm
    }
    files.pressure_targets = std::pair{27.6f, 27.2f};
    return files;
}

}  // namespace korvane
