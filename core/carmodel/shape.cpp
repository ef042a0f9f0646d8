#include "carmodel/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include "base/text.h"
#include "storage/atomic_file.h"
#include "telemetry/json_text.h"

namespace korvane {
namespace {

constexpr std::array<std::string_view, 8> k_not_body{"WHEEL_", "SUSP_", "TYRE", "TIRE", "RIM", "BRAKE", "DISC", "MIRROR"};
constexpr std::array<std::string_view, 4> k_wheel_slots{"LF", "RF", "LR", "RR"};
constexpr float k_smallest_span = 0.01f;
constexpr float k_level_edge = 1e-6f;
constexpr float k_last_bin = static_cast<float>(k_shape_bins - 1);

bool finite(const Vec3f& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// A NaN never takes a slot.
void keep_larger(std::optional<float>& slot, float value) {
    if (std::isnan(value)) return;
    if (!slot || value > *slot) slot = value;
}

bool matches(std::string_view name, std::string_view pattern) {
    if (name.starts_with(pattern)) return true;
    for (std::size_t at = name.find('_'); at != std::string_view::npos; at = name.find('_', at + 1))
        if (name.substr(at + 1).starts_with(pattern)) return true;
    return false;
}

bool is_body_name(std::string_view name) {
    return std::none_of(k_not_body.begin(), k_not_body.end(), [&](std::string_view p) { return matches(name, p); });
}

// For each node, whether a name on its path from the root passes `test`. Parents come
// before their children in the list, so one pass serves however deep the tree.
template <class Test>
std::vector<char> on_path(const Kn5Model& model, Test&& test) {
    std::vector<char> out(model.nodes.size(), 0);
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const std::uint32_t parent = model.nodes[i].parent;
        out[i] = test(std::string_view(model.nodes[i].name)) || (parent != k_kn5_no_parent && out[parent]);
    }
    return out;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

bool is_collider(const std::filesystem::path& file) {
    return equals_ignoring_case(file.filename().string(), "collider.kn5");
}

bool names_tyre(std::string_view name) {
    return name.find("TYRE") != std::string_view::npos || name.find("TIRE") != std::string_view::npos;
}

// The body's extent within the height band above its lowest vertex.
struct Band {
    float ground = 0.0f;
    float top = 0.0f;
    float min_y = std::numeric_limits<float>::infinity();
    float max_y = -std::numeric_limits<float>::infinity();
    float min_z = std::numeric_limits<float>::infinity();
    float max_z = -std::numeric_limits<float>::infinity();
    float span = k_smallest_span;

    // Non-finite vertices never count, so nothing below meets a NaN.
    bool holds(const Vec3f& v) const { return finite(v) && v[1] <= top; }
    // Finite vertices far apart can still make an infinite span, and inf / inf is NaN: such a
    // vertex goes to the first bin.
    float bin(float z) const {
        const float at = (z - min_z) / span * k_last_bin;
        return at > 0.0f ? std::min(at, k_last_bin) : 0.0f;
    }
    std::size_t nearest_bin(float z) const { return static_cast<std::size_t>(std::round(bin(z))); }
};

void fill_from_edges(ShapeBins& bins, const Band& band, const Vec3f& a, const Vec3f& b) {
    if (!band.holds(a) || !band.holds(b)) return;
    const float ba = band.bin(a[2]);
    const float bb = band.bin(b[2]);
    const auto first = static_cast<std::size_t>(std::floor(std::min(ba, bb)));
    const auto last = std::min(static_cast<std::size_t>(std::ceil(std::max(ba, bb))), k_shape_bins - 1);
    const bool level = std::fabs(bb - ba) < k_level_edge;
    for (std::size_t k = first; k <= last; ++k) {
        if (level) {
            keep_larger(bins[k], std::fabs(a[0]));
            continue;
        }
        const float t = std::clamp((static_cast<float>(k) - ba) / (bb - ba), 0.0f, 1.0f);
        keep_larger(bins[k], std::fabs(a[0] + t * (b[0] - a[0])));
    }
}

template <class EdgeFn>
void each_edge(std::span<const Kn5Mesh* const> meshes, EdgeFn&& edge) {
    for (const Kn5Mesh* m : meshes)
        for (const auto& t : m->triangles) {
            edge(m->vertices[t[0]], m->vertices[t[1]]);
            edge(m->vertices[t[1]], m->vertices[t[2]]);
            edge(m->vertices[t[2]], m->vertices[t[0]]);
        }
}

std::vector<ShapePoint> section_at_level(std::span<const Kn5Mesh* const> body, const Band& band, float plane) {
    ShapeBins bins = empty_bins();
    each_edge(body, [&](const Vec3f& a, const Vec3f& b) {
        if ((a[1] > plane) == (b[1] > plane)) return;
        const float t = (a[1] - plane) / (a[1] - b[1]);
        const float x = a[0] + t * (b[0] - a[0]);
        const float z = a[2] + t * (b[2] - a[2]);
        if (!std::isfinite(x) || !std::isfinite(z)) return;
        keep_larger(bins[band.nearest_bin(z)], std::fabs(x));
    });
    return bins_to_outline(bins, band.min_z, band.span);
}

std::optional<Wheel> wheel_at(const Kn5Model& model, std::string_view slot) {
    const std::string wheel_name = "WHEEL_" + std::string(slot);
    const std::string susp_name = "SUSP_" + std::string(slot);
    const Kn5Dummy* centre = nullptr;
    for (const std::string& wanted : {wheel_name, susp_name}) {
        for (const Kn5Dummy& d : model.dummies)
            if (equals_ignoring_case(model.name(d.node), wanted)) {
                centre = &d;
                break;
            }
        if (centre != nullptr) break;
    }
    if (centre == nullptr) return std::nullopt;

    const std::vector<char> under_wheel = on_path(model, [&](std::string_view name) { return name == wheel_name; });
    std::vector<const Kn5Mesh*> meshes;
    for (const Kn5Mesh& m : model.meshes)
        if (under_wheel[m.node]) meshes.push_back(&m);
    if (std::vector<const Kn5Mesh*> tyres = keep_tyre_meshes(model, meshes); !tyres.empty()) meshes = std::move(tyres);

    const Vec3f c = centre->position;
    Wheel wheel;
    wheel.at = {c[0], c[2]};
    std::optional<float> radius;
    std::optional<float> width;
    for (const Kn5Mesh* m : meshes)
        for (const Vec3f& v : m->vertices) {
            keep_larger(radius, std::hypot(v[1] - c[1], v[2] - c[2]));
            keep_larger(width, 2.0f * std::fabs(v[0] - c[0]));
        }
    if (radius && *radius >= 0.2f && *radius < 0.6f) wheel.radius_m = radius;
    if (width && *width >= 0.1f && *width < 0.6f) wheel.width_m = width;
    return wheel;
}

std::optional<std::array<Wheel, 4>> wheels_of(const Kn5Model& model) {
    std::array<Wheel, 4> wheels;
    for (std::size_t i = 0; i < 4; ++i) {
        std::optional<Wheel> w = wheel_at(model, k_wheel_slots[i]);
        if (!w) return std::nullopt;
        wheels[i] = *w;
    }
    return wheels;
}

std::string source_name(const std::filesystem::path& file) { return replace_invalid_utf8(file.filename().string()); }

}  // namespace

std::vector<ModelFile> list_model_files(const std::filesystem::path& folder) {
    std::vector<ModelFile> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return {};
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || dot == 0 || !equals_ignoring_case(std::string_view(name).substr(dot + 1), "kn5"))
            continue;
        std::error_code kind_ec;
        if (!it->is_regular_file(kind_ec) || kind_ec) continue;
        std::error_code size_ec;
        const std::uintmax_t bytes = std::filesystem::file_size(it->path(), size_ec);
        files.push_back({it->path(), size_ec ? std::nullopt : std::optional(bytes)});
    }
    return files;
}

void order_model_files(std::vector<ModelFile>& files) {
    std::stable_sort(files.begin(), files.end(), [](const ModelFile& a, const ModelFile& b) {
        const bool ca = is_collider(a.path);
        const bool cb = is_collider(b.path);
        if (ca != cb) return cb;
        const std::uintmax_t sa = a.bytes.value_or(UINTMAX_MAX);
        const std::uintmax_t sb = b.bytes.value_or(UINTMAX_MAX);
        return sa < sb;
    });
}

bool is_body_path(std::span<const std::string_view> path) { return std::all_of(path.begin(), path.end(), is_body_name); }

float lowest_vertex_y(std::span<const Kn5Mesh* const> meshes) {
    float lowest = std::numeric_limits<float>::max();
    for (const Kn5Mesh* m : meshes)
        for (const Vec3f& v : m->vertices)
            if (v[1] < lowest) lowest = v[1];
    return lowest;
}

ShapeBins empty_bins() { return {}; }

std::vector<ShapePoint> bins_to_outline(const ShapeBins& bins, float min_z, float span) {
    const auto n = static_cast<std::ptrdiff_t>(k_shape_bins);
    ShapeBins median = empty_bins();
    std::vector<float> near;
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        near.clear();
        for (std::ptrdiff_t j = std::max<std::ptrdiff_t>(k - 3, 0); j <= std::min(k + 3, n - 1); ++j)
            if (bins[static_cast<std::size_t>(j)]) near.push_back(*bins[static_cast<std::size_t>(j)]);
        if (near.empty()) continue;
        std::sort(near.begin(), near.end());
        median[static_cast<std::size_t>(k)] = near[near.size() / 2];
    }
    ShapeBins mean = empty_bins();
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        float sum = 0.0f;
        int count = 0;
        for (std::ptrdiff_t j = std::max<std::ptrdiff_t>(k - 2, 0); j <= std::min(k + 2, n - 1); ++j)
            if (const auto& v = median[static_cast<std::size_t>(j)]) {
                sum += *v;
                ++count;
            }
        if (count > 0) mean[static_cast<std::size_t>(k)] = sum / static_cast<float>(count);
    }
    const auto z_at = [&](std::size_t k) { return min_z + static_cast<float>(k) * span / k_last_bin; };
    std::vector<ShapePoint> points;
    for (std::size_t k = 0; k < k_shape_bins; ++k)
        if (mean[k]) points.push_back({*mean[k], z_at(k)});
    for (std::size_t k = k_shape_bins; k-- > 0;)
        if (mean[k]) points.push_back({-*mean[k], z_at(k)});
    return points;
}

std::vector<const Kn5Mesh*> keep_tyre_meshes(const Kn5Model& model, std::span<const Kn5Mesh* const> meshes) {
    const std::vector<char> tyre = on_path(model, names_tyre);
    std::vector<const Kn5Mesh*> out;
    for (const Kn5Mesh* m : meshes)
        if (tyre[m->node]) out.push_back(m);
    return out;
}

CarShape shape_from_model(const Kn5Model& model, std::string source) {
    CarShape shape;
    shape.source = std::move(source);
    const std::vector<char> not_body = on_path(model, [](std::string_view name) { return !is_body_name(name); });
    std::vector<const Kn5Mesh*> body;
    std::size_t body_vertices = 0;
    for (const Kn5Mesh& m : model.meshes) {
        if (not_body[m.node]) continue;
        body.push_back(&m);
        body_vertices += m.vertices.size();
    }
    if (body_vertices < k_fewest_body_vertices) return shape;

    Band band;
    band.ground = lowest_vertex_y(body);
    band.top = band.ground + k_body_band_m;
    for (const Kn5Mesh* m : body)
        for (const Vec3f& v : m->vertices) {
            if (!band.holds(v)) continue;
            band.min_y = std::min(band.min_y, v[1]);
            band.max_y = std::max(band.max_y, v[1]);
            band.min_z = std::min(band.min_z, v[2]);
            band.max_z = std::max(band.max_z, v[2]);
        }
    if (!(band.min_z < band.max_z)) return shape;
    band.span = std::max(band.max_z - band.min_z, k_smallest_span);

    std::vector<const Kn5Mesh*> with_triangles;
    for (const Kn5Mesh* m : body)
        if (!m->triangles.empty()) with_triangles.push_back(m);
    ShapeBins bins = empty_bins();
    if (!with_triangles.empty()) {
        each_edge(with_triangles, [&](const Vec3f& a, const Vec3f& b) { fill_from_edges(bins, band, a, b); });
    } else {
        for (const Kn5Mesh* m : body)
            for (const Vec3f& v : m->vertices)
                if (band.holds(v)) keep_larger(bins[band.nearest_bin(v[2])], std::fabs(v[0]));
    }

    shape.outline = bins_to_outline(bins, band.min_z, band.span);
    shape.length_m = band.max_z - band.min_z;
    shape.height_m = band.max_y - band.min_y;
    float widest = 0.0f;
    for (const ShapePoint& p : shape.outline) widest = std::max(widest, std::fabs(p[0]));
    shape.width_m = 2.0f * widest;

    if (!with_triangles.empty()) {
        for (float level : k_section_levels) {
            std::vector<ShapePoint> section =
                section_at_level(with_triangles, band, band.ground + level * shape.height_m);
            if (section.size() >= k_fewest_outline_points) shape.sections.push_back(std::move(section));
        }
    }
    shape.wheels = wheels_of(model);
    return shape;
}

bool passes_shape_checks(const CarShape& s) {
    if (s.outline.size() < k_fewest_outline_points) return false;
    if (!(s.length_m >= 2.0f && s.length_m < 7.0f)) return false;
    if (!(s.width_m >= 1.2f && s.width_m < 2.6f)) return false;
    if (s.wheels) {
        const float wheelbase = std::fabs((*s.wheels)[0].at[1] - (*s.wheels)[2].at[1]);
        if (!(wheelbase >= 1.6f && wheelbase < 4.0f)) return false;
    }
    return true;
}

std::optional<CarShape> build_car_shape(std::string_view car_id, const std::filesystem::path& car_folder,
                                        const std::filesystem::path& shapes_folder) {
    if (std::optional<CarShape> cached = load_cached_shape(car_id, car_folder, shapes_folder)) return cached;
    std::vector<ModelFile> files = list_model_files(car_folder);
    order_model_files(files);

    std::optional<std::pair<CarShape, std::filesystem::path>> taken;
    std::optional<std::pair<CarShape, std::filesystem::path>> fallback;
    for (const ModelFile& file : files) {
        if (file.bytes && *file.bytes > k_largest_model_file) break;
        // Bounded even when the size could not be read beforehand.
        const auto bytes = read_file_bounded(file.path, k_largest_model_file);
        if (!bytes) continue;
        const auto model = read_kn5_model(*bytes);
        if (!model) continue;
        CarShape shape = shape_from_model(*model, source_name(file.path));
        if (!passes_shape_checks(shape)) continue;
        if (shape.wheels && model->vertex_count() >= k_detailed_model_vertices) {
            taken.emplace(std::move(shape), file.path);
            break;
        }
        if (!fallback) fallback.emplace(std::move(shape), file.path);
    }
    if (!taken) taken = std::move(fallback);
    if (!taken) return std::nullopt;
    store_cached_shape(car_id, taken->second, taken->first, shapes_folder);
    return std::move(taken->first);
}

}  // namespace korvane
