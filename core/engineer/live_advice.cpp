#include "engineer/live_advice.h"

#include <algorithm>

namespace korvane {
namespace {

void identity_of(const Advice& advice, std::string& key) {
    key.assign(advice.category);
    key += '\x01';
    key += advice.topic;
}

}  // namespace

bool live_advice_ready(double now, double show_delay, LiveAdviceEntry& entry) {
    if (!entry.shown) {
        if (entry.last_seen != now || now - entry.first_seen < show_delay) return false;
        entry.shown = true;
    }
    return true;
}

std::optional<std::pair<std::uint64_t, Advice>> update_live_advice(double now, double show_delay,
                                                                   LiveAdviceEntry& entry) {
    if (!live_advice_ready(now, show_delay, entry)) return std::nullopt;
    return std::pair{entry.order, entry.advice};
}

const std::vector<Advice>& LiveAdviceTable::step(std::vector<Advice> findings,
                                                 std::uint64_t update_rate_ms,
                                                 std::vector<Advice>* spares) {
    const double previous = now_;
    ++readings_;
    const double rate = update_rate_ms == 0 ? 1.0 : static_cast<double>(update_rate_ms);
    now_ = static_cast<double>(readings_) * rate / 1000.0;

    for (std::size_t p = 0; p < findings.size(); ++p) {
        identity_of(findings[p], key_);
        auto it = entries_.find(key_);
        if (it == entries_.end()) {
            entries_.emplace(key_, LiveAdviceEntry{std::move(findings[p]), p, now_, now_, false});
            continue;
        }
        LiveAdviceEntry& entry = it->second;
        if (!entry.shown && entry.last_seen < previous) entry.first_seen = now_;
        entry.last_seen = now_;
        entry.order = p;
        if (spares && spares->size() < k_spare_findings) {
            std::swap(entry.advice, findings[p]);
            spares->push_back(std::move(findings[p]));
        } else {
            entry.advice = std::move(findings[p]);
        }
    }

    std::erase_if(entries_, [this](const auto& item) {
        return now_ - item.second.last_seen > k_live_advice_hold_s;
    });

    ready_.clear();
    for (auto& [key, entry] : entries_) {
        if (live_advice_ready(now_, k_live_advice_show_delay_s, entry))
            ready_.push_back({entry.order, ready_.size(), &entry.advice});
    }
    // By order, ties in the table's own order: what a stable sort gives, without the buffer
    // std::stable_sort takes from the heap.
    std::sort(ready_.begin(), ready_.end(), [](const Ready& a, const Ready& b) {
        return a.order != b.order ? a.order < b.order : a.seen < b.seen;
    });
    published_.resize(ready_.size());
    for (std::size_t i = 0; i < ready_.size(); ++i) published_[i] = *ready_[i].advice;
    return published_;
}

}  // namespace korvane
