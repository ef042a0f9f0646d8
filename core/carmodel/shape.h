#pragma once

// Builds a car's plan-view shape from the game's own model files in its folder: finds the
// .kn5 files, reads them smallest first (never one above 4 MiB), turns the body of the
// first plausible model into an outline, sections and wheels, and caches the result.
// It runs on the telemetry thread, once per change of car, and touches no shared state.
//
//   std::optional<CarShape> shape = build_car_shape(car_id, install / "content/cars" / car_id);

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "carmodel/car_shape.h"
#include "carmodel/kn5.h"
#include "carmodel/shape_cache.h"

namespace korvane {

inline constexpr std::size_t k_shape_bins = 128;
inline constexpr float k_body_band_m = 1.6f;
inline constexpr std::size_t k_fewest_outline_points = 16;
inline constexpr std::size_t k_fewest_body_vertices = 8;
inline constexpr std::size_t k_detailed_model_vertices = 2000;
inline constexpr std::uintmax_t k_largest_model_file = 4 * 1024 * 1024;
inline constexpr std::array<float, 3> k_section_levels{0.15f, 0.45f, 0.78f};

// The cached shape when it still holds, else a fresh one (which is then cached); none when
// no model in the folder gives a plausible car.
std::optional<CarShape> build_car_shape(std::string_view car_id, const std::filesystem::path& car_folder,
                                        const std::filesystem::path& shapes_folder = car_shapes_folder());

struct ModelFile {
    std::filesystem::path path;
    std::optional<std::uintmax_t> bytes;  // none when its size could not be read
};

// The folder's regular files (links followed) whose extension is "kn5" in any case, in the
// listing's order; empty when the folder cannot be listed.
std::vector<ModelFile> list_model_files(const std::filesystem::path& folder);

// The order they are tried in: everything before collider.kn5, smaller files first, an
// unknown size last; stable.
void order_model_files(std::vector<ModelFile>& files);

// No name of the path marks a wheel, suspension, tyre, rim, brake, disc or mirror.
bool is_body_path(std::span<const std::string_view> path);

// The lowest y over the meshes' vertices, NaN skipped; the largest float when there are none.
float lowest_vertex_y(std::span<const Kn5Mesh* const> meshes);

// Half-widths along the car, one slot per 1/127 of its length.
using ShapeBins = std::array<std::optional<float>, k_shape_bins>;
ShapeBins empty_bins();

// A median then a mean smoothing of the slots, as a closed outline up the +x side from the
// rear and back down the −x side.
std::vector<ShapePoint> bins_to_outline(const ShapeBins& bins, float min_z, float span);

// Those of the meshes with a name on their path containing "TYRE" or "TIRE".
std::vector<const Kn5Mesh*> keep_tyre_meshes(const Kn5Model& model, std::span<const Kn5Mesh* const> meshes);

// The shape of one model, checked or not; `source` names the file it came from.
CarShape shape_from_model(const Kn5Model& model, std::string source);

// Plausible for a car: enough outline, a car's length and width and, with wheels, wheelbase.
bool passes_shape_checks(const CarShape& shape);

}  // namespace korvane
