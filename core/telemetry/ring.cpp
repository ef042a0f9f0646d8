#include "telemetry/ring.h"

namespace korvane {

SampleRing::SampleRing(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

void SampleRing::push(const TelemetryPoint& sample) {
    // Slots are taken as needed, so a short session does not hold the whole capacity.
    if (slots_.size() < capacity_) {
        slots_.push_back(sample);
        ++size_;
        return;
    }
    slots_[head_] = sample;
    head_ = (head_ + 1) % capacity_;
}

void SampleRing::clear() {
    slots_.clear();
    head_ = 0;
    size_ = 0;
}

std::vector<TelemetryPoint> SampleRing::to_vector() const { return {begin(), end()}; }

}  // namespace korvane
