// A car's 3D model file (.kn5), large and outside input: read or refused with a reason,
// never a crash, a hang or a huge allocation; a model read gives a shape or none.

#include "carmodel/kn5.h"
#include "carmodel/shape.h"
#include "fuzz/support/fuzz_target.h"
#include "support/kn5_writer.h"

std::vector<std::string> korvane::fuzz::seeds() {
    using korvane::testing::SyntheticCar;
    SyntheticCar small;
    small.stations = 6;
    small.ring = 6;
    SyntheticCar no_wheels = small;
    no_wheels.wheels = false;
    no_wheels.version = 5;
    return {korvane::testing::synthetic_car_kn5(small), korvane::testing::synthetic_car_kn5(no_wheels)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto model = korvane::read_kn5_model(korvane::fuzz::as_text(data, size));
    if (!model) {
        static_cast<void>(korvane::describe(model.error()));
        return 0;
    }
    const korvane::CarShape shape = korvane::shape_from_model(*model, "fuzz.kn5");
    static_cast<void>(korvane::passes_shape_checks(shape));
    return 0;
}
