#pragma once

// Writes JSON text token by token: compact, or indented by a number of spaces with the
// layout of nlohmann's dump(). Floats are f32 in their shortest form. With a fold depth,
// values nested deeper than that many levels stay on their parent's line, compact.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out, int indent = 0, std::size_t fold_depth = SIZE_MAX)
        : out_(out), indent_(indent), fold_depth_(fold_depth) {}

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }
    void key(std::string_view name);

    void value(float v);
    void value(std::int32_t v);
    void value(std::uint32_t v);
    void value(std::uint64_t v);
    void value(bool v);
    void value(std::string_view text);
    void null();

private:
    void open(char bracket);
    void close(char bracket);
    void before_value();
    void new_line();
    bool folded(std::size_t depth) const { return indent_ <= 0 || depth > fold_depth_; }

    std::string& out_;
    int indent_;
    std::size_t fold_depth_;
    std::vector<bool> first_;  // one a level: nothing written in it yet
    bool after_key_ = false;
};

}  // namespace korvane
