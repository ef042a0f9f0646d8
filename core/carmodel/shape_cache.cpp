#include "carmodel/shape_cache.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <system_error>

#include "platform/files.h"
#include "storage/atomic_file.h"
#include "storage/file_name.h"
#include "storage/folders.h"
#include "telemetry/json_cursor.h"
#include "telemetry/json_text.h"
#include "telemetry/json_writer.h"
#include "telemetry/record_json.h"

namespace korvane {

template <>
struct RecordFields<Wheel> {
    static constexpr bool is_record = true;
    static constexpr std::string_view required_members[] = {"at"};
    template <class W, class V>
    static void visit(W& w, V&& v) {
        v("at", w.at);
        v("radius_m", w.radius_m);
        v("width_m", w.width_m);
    }
};

template <>
struct RecordFields<CarShape> {
    static constexpr bool is_record = true;
    static constexpr std::string_view required_members[] = {"outline", "length_m", "width_m", "height_m", "source"};
    template <class S, class V>
    static void visit(S& s, V&& v) {
        v("outline", s.outline);
        v("sections", s.sections);
        v("length_m", s.length_m);
        v("width_m", s.width_m);
        v("height_m", s.height_m);
        v("wheels", s.wheels);
        v("source", s.source);
    }
};

template <>
struct RecordFields<ShapeCacheEntry> {
    static constexpr bool is_record = true;
    static constexpr std::string_view required_members[] = {"format", "file", "bytes", "modified", "shape"};
    template <class E, class V>
    static void visit(E& e, V&& v) {
        v("format", e.format);
        v("file", e.file);
        v("bytes", e.bytes);
        v("modified", e.modified);
        v("shape", e.shape);
    }
};

namespace {

bool finite(ShapePoint p) { return std::isfinite(p[0]) && std::isfinite(p[1]); }

bool all_finite(const std::vector<ShapePoint>& points) {
    for (ShapePoint p : points)
        if (!finite(p)) return false;
    return true;
}

// A null read as a float is NaN; no shape we write holds one, so such a file is not ours.
bool all_finite(const CarShape& s) {
    if (!all_finite(s.outline) || !std::isfinite(s.length_m) || !std::isfinite(s.width_m) ||
        !std::isfinite(s.height_m))
        return false;
    for (const auto& section : s.sections)
        if (!all_finite(section)) return false;
    if (s.wheels)
        for (const Wheel& w : *s.wheels)
            if (!finite(w.at) || (w.radius_m && !std::isfinite(*w.radius_m)) || (w.width_m && !std::isfinite(*w.width_m)))
                return false;
    return true;
}

bool same_folder(const std::filesystem::path& file, const std::filesystem::path& folder) {
    return file.parent_path().lexically_normal() == folder.lexically_normal();
}

}  // namespace

std::filesystem::path car_shapes_folder() { return data_folder() / "car_shapes"; }

std::filesystem::path shape_cache_path(const std::filesystem::path& shapes_folder, std::string_view car_id) {
    return shapes_folder / (sanitize_file_name(car_id) + ".json");
}

std::optional<FileStamp> file_stamp(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    const auto seconds = platform::file_modified_seconds(file);
    if (!seconds || *seconds < 0) return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(size), static_cast<std::uint64_t>(*seconds)};
}

std::string shape_cache_json(const ShapeCacheEntry& entry) {
    std::string out;
    JsonWriter json(out);
    RecordWriter(json).write(entry);
    return out;
}

std::optional<ShapeCacheEntry> read_shape_cache_json(std::string_view text) {
    if (!is_valid_utf8(text)) return std::nullopt;
    JsonCursor cursor(text);
    RecordReadOptions options;
    options.array_form = true;
    options.text_max_bytes = 4096;
    RecordReader reader(cursor, options);
    ShapeCacheEntry entry;
    if (!reader.read(entry) || !cursor.finish()) return std::nullopt;
    if (!all_finite(entry.shape)) return std::nullopt;
    return entry;
}

std::optional<CarShape> load_cached_shape(std::string_view car_id, const std::filesystem::path& car_folder,
                                          const std::filesystem::path& shapes_folder) {
    const auto text = read_file_bounded(shape_cache_path(shapes_folder, car_id), k_shape_cache_max_bytes);
    if (!text) return std::nullopt;
    std::optional<ShapeCacheEntry> entry = read_shape_cache_json(*text);
    if (!entry || entry->format != k_shape_cache_format) return std::nullopt;
    const std::filesystem::path file(entry->file);
    if (!same_folder(file, car_folder)) return std::nullopt;
    const std::optional<FileStamp> stamp = file_stamp(file);
    if (!stamp || stamp->bytes != entry->bytes || stamp->modified != entry->modified) return std::nullopt;
    return std::move(entry->shape);
}

void store_cached_shape(std::string_view car_id, const std::filesystem::path& model_file, const CarShape& shape,
                        const std::filesystem::path& shapes_folder) {
    const std::optional<FileStamp> stamp = file_stamp(model_file);
    if (!stamp) return;
    const ShapeCacheEntry entry{k_shape_cache_format, model_file.string(), stamp->bytes, stamp->modified, shape};
    std::error_code ec;
    std::filesystem::create_directories(shapes_folder, ec);
    if (ec) return;
    std::ofstream(shape_cache_path(shapes_folder, car_id), std::ios::binary | std::ios::trunc) << shape_cache_json(entry);
}

}  // namespace korvane
