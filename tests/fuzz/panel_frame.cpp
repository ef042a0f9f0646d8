// The in-game panel's shared frame, which any process of the user may write: a whole frame is
// read or none, and its texts come out whatever bytes they hold.

#include <algorithm>
#include <array>
#include <cstring>

#include "config/app_config.h"
#include "fuzz/support/fuzz_target.h"
#include "overlay/frame_sequence.h"
#include "overlay/panel_builder.h"

namespace {

std::string frame_bytes(const korvane::PanelFrame& frame) {
    alignas(8) std::array<std::byte, korvane::k_panel_frame_size> mapping{};
    korvane::write_whole_frame(mapping, frame);
    return {reinterpret_cast<const char*>(mapping.data()), mapping.size()};
}

}  // namespace

std::vector<std::string> korvane::fuzz::seeds() {
    korvane::Reading r;
    r.fixed.car_model = "ks_porsche_911_gt3_r";
    r.car.speed_kmh = 187.0f;
    const korvane::OverlayConfig overlay = korvane::default_config().overlay;
    return {frame_bytes(korvane::build_panel_frame(nullptr, {}, {}, overlay)),
            frame_bytes(korvane::build_panel_frame(&r, {}, {}, overlay))};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    alignas(8) std::array<std::byte, korvane::k_panel_frame_size> mapping{};
    std::memcpy(mapping.data(), data, std::min(size, mapping.size()));
    const auto frame = korvane::read_whole_frame(mapping, 2);
    if (!frame) return 0;
    for (std::size_t slot = 0; slot < korvane::k_panel_fields.size(); ++slot) {
        const korvane::PanelField& field = korvane::k_panel_fields[slot];
        for (std::size_t i = 0; i < field.count; ++i) {
            const auto s = static_cast<korvane::PanelSlot>(slot);
            if (field.type == korvane::PanelType::Text) static_cast<void>(frame->text(s, i));
            if (field.type == korvane::PanelType::F32) static_cast<void>(frame->f32(s, i));
        }
    }
    return 0;
}
