#include "screens/setup/setup_figures.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "engineer/units.h"
#include "setups/setup_install.h"
#include "kvl/unicode.h"

namespace korvane {

std::string status_text_or(std::string_view status, std::string_view fallback) {
    const std::string_view shown = kvl::trim_unicode(status);
    return std::string(shown.empty() ? fallback : shown);
}

std::string setup_pressures_text(const CarSetup& s, PressureUnit unit) {
    const auto one = [unit](std::uint32_t psi) {
        const double shown = pressure_shown(static_cast<float>(psi), unit);
        return unit == PressureUnit::Bar ? fmt::format("{:.2f}", shown) : fmt::format("{:.1f}", shown);
    };
    return fmt::format("{} / {} / {} / {} {}", one(s.pressure_lf), one(s.pressure_rf), one(s.pressure_lr),
                       one(s.pressure_rr), pressure_unit_word(unit));
}

std::vector<SetupDetailRow> setup_detail_rows(const CarSetup& s, PressureUnit unit) {
    std::vector<SetupDetailRow> rows;
    rows.push_back({"NAME", s.name});
    rows.push_back({"CAR", s.car_id});
    rows.push_back({"SOURCE", s.source});
    if (!s.author.empty()) rows.push_back({"AUTHOR", s.author});
    if (!s.credits.empty()) rows.push_back({"CREDITS", s.credits});
    if (!s.path.empty()) rows.push_back({"FILE", s.path.filename().string()});
    rows.push_back({"FUEL", fmt::format("{} L", s.fuel)});
    rows.push_back({"PRESSURES", setup_pressures_text(s, unit)});
    rows.push_back({"BRAKE BIAS", fmt::format("{} %", s.brake_bias)});
    rows.push_back({"LIMITER", fmt::format("{} %", s.engine_limiter)});
    if (!s.notes.empty()) rows.push_back({"NOTES", s.notes, true});
    return rows;
}

std::string cloud_car_label(const ManifestItem& item) { return fmt::format("{}  ({})", item.id, item.count); }

std::string cloud_car_at(const std::vector<ManifestItem>& manifest, std::size_t index) {
    return index < manifest.size() ? manifest[index].id : "unknown";
}

std::string install_preview(const InstallPlan& plan) {
    return fmt::format("writes \"{}\" into {}", plan.file_name, plan.folder.string());
}

std::optional<std::string> other_car_note(std::string_view install_car, std::string_view live_car) {
    if (live_car.empty() || live_car == install_car) return std::nullopt;
    return fmt::format("this setup is for {}, not {} being driven: it lists among {}'s setups", install_car, live_car,
                       install_car);
}

CarsStatus cars_status(const std::optional<ManifestFailure>& failure, std::string_view cloud_error,
                       Clock::time_point now) {
    if (!failure) {
        const std::string text = status_text_or(cloud_error, "reaching the setup cloud…");
        return {text, is_failure_status(text), {}};
    }
    CarsStatus s;
    s.text = fmt::format("the setup cloud's list of cars could not be fetched — {}", failure->error);
    s.failed = true;
    const auto left = std::chrono::ceil<std::chrono::seconds>(failure->retry_at - now).count();
    s.next_try = left >= 1 ? fmt::format("trying again in {} s", left) : std::string("trying again now…");
    return s;
}

bool is_failure_status(std::string_view status) {
    const std::string_view shown = kvl::trim_unicode(status);
    return shown.starts_with("Err: ") || shown.starts_with("Fetch failed: ");
}

std::string no_car_text(const SetupsFolderView& view) {
    if (view.cars.empty()) return "no car yet — start a session";
    constexpr std::size_t k_named = 4;
    std::string named;
    const std::size_t shown = std::min(view.cars.size(), k_named);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) named += i + 1 == shown && view.cars.size() <= k_named ? " and " : ", ";
        named += view.cars[i];
    }
    if (view.cars.size() > k_named) named += fmt::format(" and {} more", view.cars.size() - k_named);
    return fmt::format("no car yet — setups of {} are on disk, and show here once a session in {} starts", named,
                       view.cars.size() == 1 ? "that car" : "one of them");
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
