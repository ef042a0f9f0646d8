#include "engineer/live_advice.h"

#include <algorithm>

namespace korvane {
namespace {

std::string identity_of(const Advice& advice) {
    std::string key;
    key.reserve(advice.category.size() + 1 + advice.topic.size());
    key += advice.category;
    key += '\x01';
    key += advice.topic;
    return key;
}

}  // namespace

std::optional<std::pair<std::uint64_t, Advice>> update_live_advice(double now, double show_delay,
                                                                   LiveAdviceEntry& entry) {
    if (!entry.shown) {
        if (entry.last_seen != now || now - entry.first_seen < show_delay) return std::nullopt;
        entry.shown = true;
    }
    return std::pair{entry.order, entry.advice};
}

std::vector<Advice> LiveAdviceTable::step(std::vector<Advice> findings,
                                          std::uint64_t update_rate_ms) {
    const double previous = now_;
    ++readings_;
    const double rate = update_rate_ms == 0 ? 1.0 : static_cast<double>(update_rate_ms);
    now_ = static_cast<double>(readings_) * rate / 1000.0;

    for (std::size_t p = 0; p < findings.size(); ++p) {
        std::string key = identity_of(findings[p]);
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            entries_.emplace(std::move(key),
                             LiveAdviceEntry{std::move(findings[p]), p, now_, now_, false});
            continue;
        }
        LiveAdviceEntry& entry = it->second;
        if (!entry.shown && entry.last_seen < previous) entry.first_seen = now_;
        entry.last_seen = now_;
        entry.order = p;
        entry.advice = std::move(findings[p]);
    }

    std::erase_if(entries_, [this](const auto& item) {
        return now_ - item.second.last_seen > k_live_advice_hold_s;
    });

    std::vector<std::pair<std::uint64_t, Advice>> ready;
    for (auto& [key, entry] : entries_) {
        if (auto pair = update_live_advice(now_, k_live_advice_show_delay_s, entry))
            ready.push_back(std::move(*pair));
    }
    std::stable_sort(ready.begin(), ready.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Advice> published;
    published.reserve(ready.size());
    for (auto& [order, advice] : ready) published.push_back(std::move(advice));
    return published;
}

}  // namespace korvane
