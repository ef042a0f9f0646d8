#pragma once

// A setup as the setup cloud hands it out, for the tests of the manager, the install and
// the SETUP screen.

#include <string>

#include "games/car_setup.h"

namespace korvane::testing {

inline CarSetup cloud_setup(std::string name, std::string car) {
    CarSetup s;
    s.name = std::move(name);
    s.source = "Cloud";
    s.author = "Jo";
    s.car_id = std::move(car);
    s.fuel = 30;
    s.from_cloud = true;
    return s;
}

}  // namespace korvane::testing
