#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane {

// Every class table is indexed in this order.
enum class CarClass : std::uint8_t {
    Formula = 0,
    Prototype = 1,
    GrandTouringPro = 2,
    Gt3 = 3,
    Gt4 = 4,
    TouringCar = 5,
    Road = 6,
    Vintage = 7,
};

inline constexpr std::size_t k_car_class_count = 8;

// The class of a car model id from the tags it contains; never Road or Vintage.
std::optional<CarClass> car_class_of(std::string_view car_model);

// "Formula" … "Vintage", and "Unknown" for none.
std::string_view car_class_name(std::optional<CarClass> car_class);

}  // namespace korvane
