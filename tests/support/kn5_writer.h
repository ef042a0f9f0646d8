#pragma once

// Writes car model files (.kn5) of our own making, for the reader's and the shape
// builder's tests and benchmarks: the header, texture and material entries to step over,
// and a node tree written depth first, each node told how many children follow it.
//
//   testing::Kn5Writer w;
//   w.no_textures_or_materials().dummy("ROOT", 1).mesh("BODY", 0, box_vertices(...), box_indices());
//   std::string bytes = w.bytes();
//
// synthetic_car_kn5() makes a whole car: a lofted body, wheels under WHEEL_ dummies with
// tyre meshes, a mirror, and the texture and material entries a real file carries.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane::testing {

using Kn5Matrix = std::array<std::array<float, 4>, 4>;
using Kn5Point = std::array<float, 3>;

inline Kn5Matrix kn5_translation(float x, float y, float z) {
    return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
}

class Kn5Writer {
public:
    explicit Kn5Writer(std::uint32_t version = 5) {
        raw("sc6969");
        u32(version);
        if (version == 6) u32(0);
    }

    Kn5Writer& raw(std::string_view bytes) {
        out_.append(bytes);
        return *this;
    }
    Kn5Writer& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Kn5Writer& u16(std::uint16_t v) {
        out_.push_back(static_cast<char>(v & 0xFF));
        out_.push_back(static_cast<char>(v >> 8));
        return *this;
    }
    Kn5Writer& f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }
    Kn5Writer& byte(std::uint8_t v) {
        out_.push_back(static_cast<char>(v));
        return *this;
    }
    Kn5Writer& zeros(std::size_t n) {
        out_.append(n, '\0');
        return *this;
    }
    Kn5Writer& str(std::string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        return raw(s);
    }

    // The texture count and entries (name, data).
    Kn5Writer& textures(const std::vector<std::pair<std::string, std::string>>& list) {
        u32(static_cast<std::uint32_t>(list.size()));
        for (const auto& [name, data] : list) {
            u32(1);
            str(name);
            str(data);
        }
        return *this;
    }
    // The material count and that many materials, each with the given properties and samplers.
    Kn5Writer& materials(std::uint32_t count, std::uint32_t properties = 1, std::uint32_t samplers = 1) {
        u32(count);
        for (std::uint32_t m = 0; m < count; ++m) {
            str("material");
            str("ksPerPixel");
            byte(1).byte(0);
            u32(0);
            u32(properties);
            for (std::uint32_t p = 0; p < properties; ++p) {
                str("ksDiffuse");
                f32(0.5f);
                zeros(36);
            }
            u32(samplers);
            for (std::uint32_t s = 0; s < samplers; ++s) {
                str("txDiffuse");
                u32(0);
                str("body.dds");
            }
        }
        return *this;
    }
    Kn5Writer& no_textures_or_materials() { return textures({}).materials(0); }

    // A node's common head: kind, name, child count, the active byte.
    Kn5Writer& node_head(std::uint32_t kind, std::string_view name, std::uint32_t children) {
        u32(kind);
        str(name);
        u32(children);
        return byte(1);
    }
    Kn5Writer& dummy(std::string_view name, std::uint32_t children, const Kn5Matrix& local = kn5_translation(0, 0, 0)) {
        node_head(1, name, children);
        for (const auto& row : local)
            for (float v : row) f32(v);
        return *this;
    }
    Kn5Writer& mesh(std::string_view name, std::uint32_t children, const std::vector<Kn5Point>& vertices,
                    const std::vector<std::uint16_t>& indices) {
        node_head(2, name, children);
        zeros(3);
        mesh_data(vertices, indices, 32);
        // material, layer, LOD in and out, the bounding sphere, the renderable flag
        u32(0).u32(0).f32(0).f32(0).zeros(16).byte(0);
        return *this;
    }
    Kn5Writer& skinned_mesh(std::string_view name, std::uint32_t children, std::uint32_t bones,
                            const std::vector<Kn5Point>& vertices, const std::vector<std::uint16_t>& indices) {
        node_head(3, name, children);
        zeros(3);
        u32(bones);
        for (std::uint32_t b = 0; b < bones; ++b) {
            str("bone");
            zeros(64);
        }
        mesh_data(vertices, indices, 64);
        // A skinned mesh ends after its material, layer, LOD in and LOD out.
        u32(0).u32(0).f32(0).f32(0);
        return *this;
    }

    const std::string& bytes() const { return out_; }
    std::size_t size() const { return out_.size(); }

private:
    void mesh_data(const std::vector<Kn5Point>& vertices, const std::vector<std::uint16_t>& indices, std::size_t extra) {
        u32(static_cast<std::uint32_t>(vertices.size()));
        for (const Kn5Point& v : vertices) {
            f32(v[0]).f32(v[1]).f32(v[2]);
            zeros(extra);
        }
        u32(static_cast<std::uint32_t>(indices.size()));
        for (std::uint16_t i : indices) u16(i);
    }

    std::string out_;
};

// The eight corners of a box and its twelve triangles.
inline std::vector<Kn5Point> box_vertices(Kn5Point lo, Kn5Point hi) {
    std::vector<Kn5Point> v;
    for (int i = 0; i < 8; ++i)
        v.push_back({(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]});
    return v;
}
inline std::vector<std::uint16_t> box_indices() {
    return {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
}

struct SyntheticCar {
    float length_m = 4.4f;
    float width_m = 1.9f;
    float height_m = 1.25f;
    float wheelbase_m = 2.6f;
    float tyre_radius_m = 0.33f;
    float tyre_width_m = 0.26f;
    std::uint32_t stations = 64;  // rings of the body along the car
    std::uint32_t ring = 32;      // points around each ring
    std::uint32_t body_parts = 1;  // meshes the body is split into along the car (each under 65,536 vertices)
    bool wheels = true;
    std::uint32_t extra_vertices = 0;  // loose vertices inside the body, to make up a vertex count
    std::uint32_t version = 6;
};

namespace detail {

inline float smooth_step(float a, float b, float t) {
    const float u = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

// Half-width and roof height at f along the car, 0 at the tail and 1 at the nose.
inline std::pair<float, float> body_profile(const SyntheticCar& c, float f) {
    const float taper = 0.62f + 0.38f * smooth_step(0.0f, 0.12f, f) * (1.0f - smooth_step(0.86f, 1.0f, f));
    const float arches = 1.0f - 0.06f * std::sin(3.14159265f * smooth_step(0.25f, 0.7f, f));
    const float cabin = smooth_step(0.3f, 0.45f, f) * (1.0f - smooth_step(0.62f, 0.78f, f));
    const float roof = c.height_m * (0.62f + 0.38f * cabin) * (0.8f + 0.2f * (1.0f - smooth_step(0.8f, 1.0f, f)));
    return {0.5f * c.width_m * taper * arches, roof};
}

inline float signed_pow(float v, float p) { return std::copysign(std::pow(std::fabs(v), p), v); }

// Rings [first, last] of the body as one mesh.
inline std::pair<std::vector<Kn5Point>, std::vector<std::uint16_t>> body_part(const SyntheticCar& c,
                                                                             std::uint32_t first,
                                                                             std::uint32_t last) {
    std::vector<Kn5Point> v;
    std::vector<std::uint16_t> idx;
    constexpr float ground = 0.12f;
    for (std::uint32_t i = first; i <= last; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(c.stations - 1);
        const auto [half, roof] = body_profile(c, f);
        const float z = (f - 0.5f) * c.length_m;
        for (std::uint32_t j = 0; j < c.ring; ++j) {
            const float a = 6.2831853f * static_cast<float>(j) / static_cast<float>(c.ring);
            const float up = 0.5f + 0.5f * signed_pow(std::sin(a), 0.45f);
            const float y = ground + up * (roof - ground);
            // The glasshouse narrows toward the roof.
            const float narrowing = 1.0f - 0.38f * smooth_step(0.45f, 1.0f, up);
            v.push_back({half * narrowing * signed_pow(std::cos(a), 0.35f), y, z});
        }
    }
    const std::uint32_t rings = last - first + 1;
    for (std::uint32_t i = 0; i + 1 < rings; ++i)
        for (std::uint32_t j = 0; j < c.ring; ++j) {
            const auto at = [&](std::uint32_t r, std::uint32_t k) {
                return static_cast<std::uint16_t>(r * c.ring + k % c.ring);
            };
            idx.insert(idx.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    return {v, idx};
}

// A tyre around the x axis, centred on its own node.
inline std::pair<std::vector<Kn5Point>, std::vector<std::uint16_t>> tyre(const SyntheticCar& c) {
    constexpr std::uint32_t n = 16;
    std::vector<Kn5Point> v;
    std::vector<std::uint16_t> idx;
    for (float side : {-0.5f, 0.5f})
        for (std::uint32_t j = 0; j < n; ++j) {
            const float a = 6.2831853f * static_cast<float>(j) / n;
            v.push_back({side * c.tyre_width_m, c.tyre_radius_m * std::sin(a), c.tyre_radius_m * std::cos(a)});
        }
    for (std::uint32_t j = 0; j < n; ++j) {
        const auto k = static_cast<std::uint16_t>((j + 1) % n);
        const auto i = static_cast<std::uint16_t>(j);
        idx.insert(idx.end(), {i, k, static_cast<std::uint16_t>(k + n), i, static_cast<std::uint16_t>(k + n),
                               static_cast<std::uint16_t>(i + n)});
    }
    return {v, idx};
}

}  // namespace detail

inline std::string synthetic_car_kn5(const SyntheticCar& c = {}) {
    Kn5Writer w(c.version);
    w.textures({{"body.dds", std::string(64, 'x')}, {"tyre.dds", std::string(32, 'y')}});
    w.materials(2, 3, 2);
    const std::uint32_t parts = std::max<std::uint32_t>(c.body_parts, 1);
    w.dummy("CAR_ROOT", parts + 1 + (c.wheels ? 4 : 0) + (c.extra_vertices > 0 ? 1 : 0));
    for (std::uint32_t p = 0; p < parts; ++p) {
        const std::uint32_t first = p * (c.stations - 1) / parts;
        const std::uint32_t last = (p + 1) * (c.stations - 1) / parts;
        const auto [v, idx] = detail::body_part(c, first, last);
        w.mesh("BODY_" + std::to_string(p), 0, v, idx);
    }
    if (c.extra_vertices > 0) w.mesh("INTERIOR", 0, std::vector<Kn5Point>(c.extra_vertices, {0.0f, 0.5f, 0.0f}), {});
    // Sticks out past the body, and must be left out of it.
    w.mesh("BODY_MIRROR_L", 0, box_vertices({0.5f * c.width_m, 0.9f, 0.5f}, {0.5f * c.width_m + 0.2f, 1.0f, 0.6f}),
           box_indices());
    if (c.wheels) {
        const auto [v, idx] = detail::tyre(c);
        const float x = 0.5f * c.width_m - 0.5f * c.tyre_width_m - 0.04f;
        const float front = 0.5f * c.wheelbase_m + 0.05f;
        const float rear = -0.5f * c.wheelbase_m + 0.05f;
        const std::array<std::pair<const char*, std::array<float, 2>>, 4> wheels{
            {{"LF", {x, front}}, {"RF", {-x, front}}, {"LR", {x, rear}}, {"RR", {-x, rear}}}};
        for (const auto& [slot, at] : wheels) {
            w.dummy(std::string("WHEEL_") + slot, 1, kn5_translation(at[0], c.tyre_radius_m, at[1]));
            w.mesh(std::string("TYRE_") + slot, 0, v, idx);
        }
    }
    return w.bytes();
}

}  // namespace korvane::testing
