#include "carmodel/kn5.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <fmt/format.h>

#include "telemetry/json_text.h"

namespace korvane {
namespace {

using Matrix = std::array<std::array<float, 4>, 4>;  // rows; the translation is the fourth

constexpr Matrix k_identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// What follows a mesh's indices: a plain mesh's material, layer, LOD in and out, bounding
// sphere and renderable flag; a skinned mesh's material, layer, LOD in and out alone.
constexpr std::uint64_t k_mesh_tail = 33;
constexpr std::uint64_t k_skinned_mesh_tail = 16;
// The least a node can take in the file (a skinned mesh with no bones, vertices or indices),
// so a child count can be checked against the bytes left before the children are read.
constexpr std::uint64_t k_smallest_node = 4 + 4 + 4 + 1 + 3 + 4 + 4 + 4 + k_skinned_mesh_tail;
constexpr std::size_t k_most_reserved = 65'536;

enum NodeKind : std::uint32_t { Dummy = 1, Mesh = 2, SkinnedMesh = 3 };

// world = local × parent in the row-vector convention.
Matrix times(const Matrix& local, const Matrix& parent) {
    Matrix out{};
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (std::size_t k = 0; k < 4; ++k) sum += local[r][k] * parent[k][c];
            out[r][c] = sum;
        }
    return out;
}

Vec3f place(float x, float y, float z, const Matrix& m) {
    Vec3f out{};
    for (std::size_t c = 0; c < 3; ++c) out[c] = x * m[0][c] + y * m[1][c] + z * m[2][c] + m[3][c];
    return out;
}

struct Parent {
    std::uint32_t node;  // k_kn5_no_parent for the root's place
    std::uint32_t children_left;
    Matrix world;
};

void skip_string(Kn5Cursor& c) { c.skip(c.count(1)); }

// After the texture count.
void skip_textures(Kn5Cursor& c, std::uint32_t textures) {
    for (std::uint32_t i = 0; i < textures && c.ok(); ++i) {
        c.skip(4);
        skip_string(c);
        c.skip(c.count(1));
    }
}

// Kinds 2 and 3 after the name, children and active byte.
void read_mesh(Kn5Cursor& c, std::uint32_t kind, const Matrix& parent_world, Kn5Mesh& mesh) {
    c.skip(3);
    if (kind == SkinnedMesh) {
        const std::uint32_t bones = c.count(4 + 64);
        for (std::uint32_t i = 0; i < bones && c.ok(); ++i) {
            skip_string(c);
            c.skip(64);
        }
    }
    const std::uint64_t vertex_bytes = kind == SkinnedMesh ? 76 : 44;
    const std::uint32_t vertices = c.count(vertex_bytes);
    mesh.vertices.reserve(std::min<std::size_t>(vertices, k_most_reserved));
    for (std::uint32_t i = 0; i < vertices && c.ok(); ++i) {
        const float x = c.f32();
        const float y = c.f32();
        const float z = c.f32();
        c.skip(vertex_bytes - 12);
        mesh.vertices.push_back(place(x, y, z, parent_world));
    }
    const std::uint32_t indices = c.count(2);
    mesh.triangles.reserve(std::min<std::size_t>(indices / 3, k_most_reserved));
    const std::string_view raw = c.take(std::uint64_t{indices} * 2);
    const auto index = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(raw[2 * i])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(raw[2 * i + 1])) << 8;
    };
    const std::size_t count = mesh.vertices.size();
    for (std::size_t i = 0; c.ok() && i + 3 <= indices; i += 3) {
        const std::array<std::uint32_t, 3> t{index(i), index(i + 1), index(i + 2)};
        if (t[0] < count && t[1] < count && t[2] < count) mesh.triangles.push_back(t);
    }
    c.skip(kind == SkinnedMesh ? k_skinned_mesh_tail : k_mesh_tail);
}

}  // namespace

std::vector<std::string_view> Kn5Model::path(std::uint32_t node) const {
    std::vector<std::string_view> out;
    for (std::uint32_t at = node; at != k_kn5_no_parent; at = nodes[at].parent) out.push_back(nodes[at].name);
    std::reverse(out.begin(), out.end());
    return out;
}

std::size_t Kn5Model::vertex_count() const {
    std::size_t n = 0;
    for (const Kn5Mesh& m : meshes) n += m.vertices.size();
    return n;
}

std::string describe(const Kn5Error& e) {
    switch (e.fault) {
        case Kn5Fault::NotAModel:
            return "the file is not a car model";
        case Kn5Fault::Truncated:
            return fmt::format("the model file ends before byte {}: {} more bytes were needed", e.position, e.value);
        case Kn5Fault::TooLarge:
            return fmt::format("the model file gives {} at byte {}, more than it may", e.value, e.position);
        case Kn5Fault::BadNodeKind:
            return fmt::format("the model file has a node of unknown kind {} at byte {}", e.value, e.position);
    }
    return "the file is not a car model";
}

bool Kn5Cursor::fail(Kn5Fault fault, std::uint64_t position, std::uint64_t value) {
    if (!error_) error_ = Kn5Error{fault, position, value};
    return false;
}

bool Kn5Cursor::need(std::uint64_t count) {
    if (error_) return false;
    if (count > left()) return fail(Kn5Fault::Truncated, pos_, count);
    return true;
}

std::uint32_t Kn5Cursor::u32() {
    if (!need(4)) return 0;
    const auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])); };
    const std::uint32_t v = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
    pos_ += 4;
    return v;
}

float Kn5Cursor::f32() { return std::bit_cast<float>(u32()); }

std::uint8_t Kn5Cursor::byte() {
    if (!need(1)) return 0;
    return static_cast<std::uint8_t>(bytes_[pos_++]);
}

void Kn5Cursor::skip(std::uint64_t count) {
    if (need(count)) pos_ += static_cast<std::size_t>(count);
}

std::string_view Kn5Cursor::take(std::uint64_t count) {
    if (!need(count)) return {};
    const std::string_view out = bytes_.substr(pos_, static_cast<std::size_t>(count));
    pos_ += static_cast<std::size_t>(count);
    return out;
}

std::uint32_t Kn5Cursor::count(std::uint64_t entry_bytes) {
    const std::size_t at = pos_;
    const std::uint32_t n = u32();
    if (!ok()) return 0;
    if (n > k_kn5_max_count) {
        fail(Kn5Fault::TooLarge, at, n);
        return 0;
    }
    // n ≤ 2^24 and entries are small, so the product cannot overflow.
    if (std::uint64_t{n} * entry_bytes > left()) {
        fail(Kn5Fault::Truncated, pos_, std::uint64_t{n} * entry_bytes);
        return 0;
    }
    return n;
}

std::string read_kn5_string(Kn5Cursor& c) { return replace_invalid_utf8(c.take(c.count(1))); }

void skip_kn5_materials(Kn5Cursor& c) {
    // two strings, two flag bytes, a word, two counts
    const std::uint32_t materials = c.count(4 + 4 + 2 + 4 + 4 + 4);
    for (std::uint32_t i = 0; i < materials && c.ok(); ++i) {
        skip_string(c);
        skip_string(c);
        c.skip(2 + 4);
        const std::uint32_t properties = c.count(4 + 40);
        for (std::uint32_t p = 0; p < properties && c.ok(); ++p) {
            skip_string(c);
            c.skip(40);
        }
        const std::uint32_t samplers = c.count(4 + 4 + 4);
        for (std::uint32_t s = 0; s < samplers && c.ok(); ++s) {
            skip_string(c);
            c.skip(4);
            skip_string(c);
        }
    }
}

void read_kn5_nodes(Kn5Cursor& c, Kn5Model& model) {
    std::vector<Parent> stack{{k_kn5_no_parent, 1, k_identity}};
    while (!stack.empty() && c.ok()) {
        if (stack.back().children_left == 0) {
            stack.pop_back();
            continue;
        }
        --stack.back().children_left;
        const std::size_t at = c.position();
        if (stack.size() > k_kn5_max_depth) {
            c.fail(Kn5Fault::TooLarge, at, stack.size());
            return;
        }
        const std::uint32_t kind = c.u32();
        if (c.ok() && kind != Dummy && kind != Mesh && kind != SkinnedMesh) {
            c.fail(Kn5Fault::BadNodeKind, at, kind);
            return;
        }
        std::string name = read_kn5_string(c);
        const std::uint32_t children = c.count(k_smallest_node);
        c.byte();  // active
        if (!c.ok()) return;

        const Parent& parent = stack.back();
        const auto node = static_cast<std::uint32_t>(model.nodes.size());
        model.nodes.push_back({std::move(name), parent.node});
        if (kind == Dummy) {
            Matrix local{};
            for (auto& row : local)
                for (float& v : row) v = c.f32();
            const Matrix world = times(local, parent.world);
            model.dummies.push_back({node, {world[3][0], world[3][1], world[3][2]}});
            if (children > 0) stack.push_back({node, children, world});
        } else {
            Kn5Mesh& mesh = model.meshes.emplace_back();
            mesh.node = node;
            const Matrix parent_world = parent.world;
            read_mesh(c, kind, parent_world, mesh);
            // A mesh does not move its children.
            if (children > 0) stack.push_back({node, children, parent_world});
        }
    }
}

std::expected<Kn5Model, Kn5Error> read_kn5_model(std::string_view bytes) {
    const Kn5Error not_a_model{Kn5Fault::NotAModel, 0, 0};
    if (bytes.size() < 6 || bytes.substr(0, 6) != "sc6969") return std::unexpected(not_a_model);
    Kn5Cursor c(bytes);
    c.skip(6);
    const std::uint32_t version = c.u32();
    if (!c.ok() || (version != 5 && version != 6)) return std::unexpected(not_a_model);
    if (version == 6) c.skip(4);
    // type, name length, data length apiece
    const std::uint32_t textures = c.count(12);
    if (!c.ok()) return std::unexpected(not_a_model);
    skip_textures(c, textures);
    skip_kn5_materials(c);
    Kn5Model model;
    read_kn5_nodes(c, model);
    if (!c.ok()) return std::unexpected(c.error());
    return model;
}

}  // namespace korvane
