#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace korvane::testing {

// An AI line file as the game records it, from the file's documented layout.
class AiFile {
public:
    AiFile& i32(std::int32_t v) { return put(&v); }
    AiFile& f32(float v) { return put(&v); }
    const std::string& bytes() const { return bytes_; }

    // A square lap of `n` points around (0, 0), 100 m a side, with widths 4 and 5 m.
    static AiFile square(int n, bool with_extras = true) {
        AiFile f;
        f.i32(7).i32(n).i32(90000).i32(n);
        for (int i = 0; i < n; ++i) {
            const auto [x, z] = corner(i, n);
            f.f32(x).f32(1.5F).f32(z).f32(400.0F * static_cast<float>(i) / static_cast<float>(n)).i32(i);
        }
        if (with_extras) {
            f.i32(n);
            for (int i = 0; i < n; ++i) {
                for (int k = 0; k < 18; ++k) f.f32(k == 5 ? 4.0F : k == 6 ? 5.0F : 0.0F);
            }
        }
        return f;
    }

    // A hill climb of `n` points, 10 m apart, heading +z with a bend halfway: its ends lie far apart.
    static AiFile climb(int n) {
        AiFile f;
        f.i32(7).i32(n).i32(60000).i32(n);
        for (int i = 0; i < n; ++i) {
            const float x = i < n / 2 ? 0.0F : 5.0F * static_cast<float>(i - n / 2);
            f.f32(x).f32(2.0F * static_cast<float>(i)).f32(10.0F * static_cast<float>(i)).f32(10.0F * static_cast<float>(i)).i32(i);
        }
        return f;
    }

    static std::pair<float, float> corner(int i, int n) {
        const float t = 4.0F * static_cast<float>(i) / static_cast<float>(n);
        if (t < 1) return {-50 + 100 * t, -50};
        if (t < 2) return {50, -50 + 100 * (t - 1)};
        if (t < 3) return {50 - 100 * (t - 2), 50};
        return {-50, 50 - 100 * (t - 3)};
    }

private:
    AiFile& put(const void* v) {
        bytes_.append(static_cast<const char*>(v), 4);
        return *this;
    }
    std::string bytes_;
};

}  // namespace korvane::testing
