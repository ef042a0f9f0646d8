#include "engineer/temperature_windows.h"

#include <algorithm>
#include <cstddef>

namespace korvane {

TemperatureWindows choose_temperature_windows(const AlertsConfig& alerts, std::optional<CarClass> car_class) {
    const AlertsConfig defaults;
    TemperatureWindows w;
    const ClassWindow* row = car_class ? &CLASS_WINDOWS[static_cast<std::size_t>(*car_class)] : nullptr;

    if (row != nullptr && at_default(alerts.tyre_temp_min, defaults.tyre_temp_min) &&
        at_default(alerts.tyre_temp_max, defaults.tyre_temp_max)) {
        w.tyre_low = row->tyre_low;
        w.tyre_high = row->tyre_high;
    } else {
        w.tyre_low = std::min(alerts.tyre_temp_min, alerts.tyre_temp_max);
        w.tyre_high = std::max(alerts.tyre_temp_min, alerts.tyre_temp_max);
    }

    if (row != nullptr && at_default(alerts.brake_temp_max, defaults.brake_temp_max)) {
        w.brake_reference = {row->brake_front, row->brake_front, row->brake_rear, row->brake_rear};
    } else {
        w.brake_reference.fill(alerts.brake_temp_max);
    }
    return w;
}

}  // namespace korvane
