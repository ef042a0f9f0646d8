#include "ui/screenshot.h"

#include <GL/gl.h>
#include <stb_image_write.h>

#include <cstddef>
#include <string>
#include <vector>

#include "storage/atomic_file.h"

namespace korvane::ui {

namespace {

void append_bytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

bool save_framebuffer_png(const std::filesystem::path& path, int w, int h) {
    if (w <= 0 || h <= 0) {
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run from the bottom up.
    stbi_flip_vertically_on_write(1);
    // Encoded in memory and written by path, so a name that is not ASCII reaches the file
    // system as it is on every system.
    std::string png;
    if (stbi_write_png_to_func(append_bytes, &png, w, h, 3, pixels.data(), w * 3) == 0) return false;
    return write_file_atomically(path, png).has_value();
}

}  // namespace korvane::ui
