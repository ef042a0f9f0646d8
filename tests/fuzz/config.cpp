// config.json as a user or a damaged disk leaves it: read, migrated and clamped, or refused;
// what is kept writes out and reads back.

#include "config/app_config.h"
#include "config/config_json.h"
#include "fuzz/support/fuzz_target.h"

std::vector<std::string> korvane::fuzz::seeds() {
    korvane::AppConfig c = korvane::default_config();
    c.lan.mode = korvane::LanMode::Share;
    c.alerts.tyre_temp_max = 150.0f;  // out of range: clamped
    return {korvane::config_to_text(korvane::default_config()), korvane::config_to_text(c), "{}",
            R"({"config_version": 0, "update_rate": 1e30})"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = korvane::config_from_text(korvane::fuzz::as_text(data, size));
    if (!parsed) return 0;
    korvane::migrate_config(parsed->config, parsed->complete);
    korvane::clamp_config(parsed->config);
    if (!korvane::config_from_text(korvane::config_to_text(parsed->config)))
        korvane::fuzz::fail("a configuration it kept does not read back");
    return 0;
}
