#pragma once

// One small JSON file per car in car_shapes/, holding the shape built from a model file
// and that file's path, size and last-write second: the shape is reused while all three
// still hold.
//
//   if (auto shape = load_cached_shape(id, folder)) return shape;
//   ... build ...
//   store_cached_shape(id, model_file, shape);

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "carmodel/car_shape.h"

namespace korvane {

inline constexpr std::uint32_t k_shape_cache_format = 2;
inline constexpr std::size_t k_shape_cache_max_bytes = 1 << 20;

struct ShapeCacheEntry {
    std::uint32_t format = k_shape_cache_format;
    std::string file;  // the model file's full path
    std::uint64_t bytes = 0;
    std::uint64_t modified = 0;  // whole seconds since 1970, rounded down
    CarShape shape;
};

// data_folder()/"car_shapes".
std::filesystem::path car_shapes_folder();

// <folder>/<car id with every character but ASCII letters and digits made "_">.json
std::filesystem::path shape_cache_path(const std::filesystem::path& shapes_folder, std::string_view car_id);

// A file's size and last-write second; none when either cannot be read or the time lies
// before 1970.
struct FileStamp {
    std::uint64_t bytes = 0;
    std::uint64_t modified = 0;
};
std::optional<FileStamp> file_stamp(const std::filesystem::path& file);

// The cached shape of the car when the file it came from lies in `car_folder` and still
// has the size and last-write second recorded. Two car ids can share one cache file name,
// so the folder decides whose entry it is.
std::optional<CarShape> load_cached_shape(std::string_view car_id, const std::filesystem::path& car_folder,
                                          const std::filesystem::path& shapes_folder = car_shapes_folder());

// Writes the entry; nothing is written when the model file's stamp cannot be had, and a
// failed write is ignored (the shape is built again next time).
void store_cached_shape(std::string_view car_id, const std::filesystem::path& model_file, const CarShape& shape,
                        const std::filesystem::path& shapes_folder = car_shapes_folder());

// The entry's compact JSON text, and its reader (object or array form, repeated keys refused).
std::string shape_cache_json(const ShapeCacheEntry& entry);
std::optional<ShapeCacheEntry> read_shape_cache_json(std::string_view text);

}  // namespace korvane
