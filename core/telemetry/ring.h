#pragma once

// The live sample ring: the newest samples, oldest dropped when full, iterated oldest to
// newest.

#include <cstddef>
#include <iterator>
#include <vector>

#include "telemetry/sample.h"

namespace korvane {

inline constexpr std::size_t k_sample_ring_capacity = 9000;

class SampleRing {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = TelemetryPoint;
        using difference_type = std::ptrdiff_t;
        using pointer = const TelemetryPoint*;
        using reference = const TelemetryPoint&;

        const_iterator() = default;
        const_iterator(const SampleRing* ring, std::size_t index) : ring_(ring), index_(index) {}

        reference operator*() const { return (*ring_)[index_]; }
        pointer operator->() const { return &(*ring_)[index_]; }
        reference operator[](difference_type n) const { return (*ring_)[index_ + n]; }
        const_iterator& operator++() { ++index_; return *this; }
        const_iterator operator++(int) { auto old = *this; ++index_; return old; }
        const_iterator& operator--() { --index_; return *this; }
        const_iterator operator--(int) { auto old = *this; --index_; return old; }
        const_iterator& operator+=(difference_type n) { index_ += n; return *this; }
        const_iterator& operator-=(difference_type n) { index_ -= n; return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.index_ <=> b.index_;
        }

    private:
        const SampleRing* ring_ = nullptr;
        std::size_t index_ = 0;
    };

    explicit SampleRing(std::size_t capacity = k_sample_ring_capacity);

    // Adds the newest sample, dropping the oldest when the ring is full.
    void push(const TelemetryPoint& sample);
    void clear();

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }

    // Index 0 is the oldest sample, size() − 1 the newest.
    const TelemetryPoint& operator[](std::size_t index) const {
        return slots_[(head_ + index) % capacity_];
    }
    const TelemetryPoint& oldest() const { return (*this)[0]; }
    const TelemetryPoint& newest() const { return (*this)[size_ - 1]; }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    // Owned copies, oldest first.
    std::vector<TelemetryPoint> to_vector() const;

private:
    std::vector<TelemetryPoint> slots_;
    std::size_t capacity_;
    std::size_t head_ = 0;  // slot of the oldest sample
    std::size_t size_ = 0;
};

}  // namespace korvane
