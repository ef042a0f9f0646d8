#include "ui/screenshot.h"

#include <GL/gl.h>
#include <stb_image_write.h>

#include <cstddef>
#include <vector>

namespace korvane::ui {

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
    return stbi_write_png(path.c_str(), w, h, 3, pixels.data(), w * 3) != 0;
}

}  // namespace korvane::ui
