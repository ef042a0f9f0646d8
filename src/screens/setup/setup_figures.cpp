#include "screens/setup/setup_figures.h"

#include <fmt/format.h>

#include "setups/setup_install.h"
#include "kvl/unicode.h"

namespace korvane {

std::string status_text_or(std::string_view status, std::string_view fallback) {
    const std::string_view shown = kvl::trim_unicode(status);
    return std::string(shown.empty() ? fallback : shown);
}

std::vector<SetupDetailRow> setup_detail_rows(const CarSetup& s) {
    std::vector<SetupDetailRow> rows;
    rows.push_back({"NAME", s.name});
    rows.push_back({"CAR", s.car_id});
    rows.push_back({"SOURCE", s.source});
    if (!s.author.empty()) rows.push_back({"AUTHOR", s.author});
    if (!s.credits.empty()) rows.push_back({"CREDITS", s.credits});
    rows.push_back({"FUEL", fmt::format("{} L", s.fuel)});
    rows.push_back({"PRESSURES",
                    fmt::format("{} / {} / {} / {}", s.pressure_lf, s.pressure_rf, s.pressure_lr, s.pressure_rr)});
    rows.push_back({"BRAKE BIAS", fmt::format("{} %", s.brake_bias)});
    rows.push_back({"LIMITER", fmt::format("{} rpm", s.engine_limiter)});
    if (!s.notes.empty()) rows.push_back({"NOTES", s.notes, true});
    return rows;
}

std::string cloud_car_label(const ManifestItem& item) { return fmt::format("{}  ({})", item.id, item.count); }

std::string cloud_car_at(const std::vector<ManifestItem>& manifest, std::size_t index) {
    return index < manifest.size() ? manifest[index].id : "unknown";
}

std::string install_target_car(std::string_view live_car, std::string_view cloud_car) {
    return std::string(live_car.empty() ? cloud_car : live_car);
}

std::string install_preview(const CarSetup& setup, std::string_view target_car) {
    return fmt::format("writes \"{}\" into {}", installed_setup_file_name(setup), target_car);
}

bool game_keeps_setups(std::optional<bool> reading_says, const GameInfo& row) {
    if (reading_says) return *reading_says;
    return row.capabilities && row.capabilities->setups;
}

std::string no_setups_sentence(std::string_view game_name) {
    return fmt::format("{} does not publish its setups anywhere this can read, and nothing can be installed into it "
                       "either.",
                       game_name);
}

}  // namespace korvane
