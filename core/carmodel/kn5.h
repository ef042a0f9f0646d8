#pragma once

// The geometry of a car's .kn5 model file: where each transform node sits and, for every
// mesh, its vertex positions in world space and its triangles. Textures, materials,
// normals, texture coordinates, bones and render settings are stepped over.
//
// The file is outside input of up to a few MiB: every count and length is checked against
// the bytes still there before anything is reserved, the node tree is walked without
// recursion and no deeper than k_kn5_max_depth, and a file yields its whole model or an
// error, never part of one.
//
//   auto model = read_kn5_model(bytes);
//   if (model) for (const Kn5Mesh& m : model->meshes) use(model->path(m.node), m.vertices);

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

using Vec3f = std::array<float, 3>;

inline constexpr std::uint32_t k_kn5_max_count = 16'777'216;  // any count or length in the file
inline constexpr std::size_t k_kn5_max_depth = 1024;          // the root is at depth 1
inline constexpr std::uint32_t k_kn5_no_parent = UINT32_MAX;

struct Kn5Node {
    std::string name;  // invalid UTF-8 replaced by U+FFFD
    std::uint32_t parent = k_kn5_no_parent;
};

struct Kn5Mesh {
    std::uint32_t node = 0;  // in Kn5Model::nodes
    std::vector<Vec3f> vertices;  // world space, file order
    std::vector<std::array<std::uint32_t, 3>> triangles;
};

struct Kn5Dummy {
    std::uint32_t node = 0;
    Vec3f position{};  // the translation of its world matrix
};

struct Kn5Model {
    std::vector<Kn5Node> nodes;  // every node in file order, each after its parent
    std::vector<Kn5Mesh> meshes;
    std::vector<Kn5Dummy> dummies;

    const std::string& name(std::uint32_t node) const { return nodes[node].name; }
    // The names from the root down to the node itself.
    std::vector<std::string_view> path(std::uint32_t node) const;
    std::size_t vertex_count() const;
};

enum class Kn5Fault : std::uint8_t { NotAModel, Truncated, TooLarge, BadNodeKind };

struct Kn5Error {
    Kn5Fault fault = Kn5Fault::NotAModel;
    std::uint64_t position = 0;  // where the failing read began
    std::uint64_t value = 0;     // truncated: bytes needed; too large: the count or depth; bad kind: the kind

    friend bool operator==(const Kn5Error&, const Kn5Error&) = default;
};

// One line, such as "the model file ends at byte 120, 44 more bytes were needed".
std::string describe(const Kn5Error& error);

// A read position over the file's bytes that checks every read against the end. The first
// fault sticks: later reads give zeros and move nothing.
class Kn5Cursor {
public:
    explicit Kn5Cursor(std::string_view bytes) : bytes_(bytes) {}

    bool ok() const { return !error_; }
    const Kn5Error& error() const { return *error_; }
    std::size_t position() const { return pos_; }
    std::size_t left() const { return bytes_.size() - pos_; }

    std::uint32_t u32();
    float f32();
    std::uint8_t byte();
    void skip(std::uint64_t count);
    std::string_view take(std::uint64_t count);
    // A count or length: at most k_kn5_max_count, and `entry_bytes` apiece must fit in what
    // is left (0 checks the bound only).
    std::uint32_t count(std::uint64_t entry_bytes);

    bool fail(Kn5Fault fault, std::uint64_t position, std::uint64_t value);

private:
    bool need(std::uint64_t count);

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::optional<Kn5Error> error_;
};

std::expected<Kn5Model, Kn5Error> read_kn5_model(std::string_view bytes);

// The parts of the reading, for tests and for the reader itself.
std::string read_kn5_string(Kn5Cursor& cursor);
void skip_kn5_materials(Kn5Cursor& cursor);
void read_kn5_nodes(Kn5Cursor& cursor, Kn5Model& model);

}  // namespace korvane
