#include "ui/front_copy.h"

#if !defined(_WIN32)
#include <GL/glx.h>

#include <cstring>
#endif

namespace korvane::ui {

#if defined(_WIN32)

// Windows' GL has no copy of part of the back buffer: frames are swapped whole.
FrontCopy FrontCopy::for_current_context() { return {}; }

void FrontCopy::show(const std::vector<PixelBox>&, int, int) const {}

#else

namespace {

bool has_extension(const char* list, const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* at = list; at != nullptr && (at = std::strstr(at, name)) != nullptr; at += length) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

FrontCopy FrontCopy::for_current_context() {
    FrontCopy copy;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    const GLXContext context = glXGetCurrentContext();
    if (display == nullptr || drawable == 0 || context == nullptr) return copy;
    int screen = 0;
    if (glXQueryContext(display, context, GLX_SCREEN, &screen) != Success) return copy;
    if (!has_extension(glXQueryExtensionsString(display, screen), "GLX_MESA_copy_sub_buffer")) return copy;
    const auto call = glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA"));
    if (call == nullptr) return copy;
    copy.copy_ = call;
    copy.display_ = display;
    copy.drawable_ = drawable;
    return copy;
}

void FrontCopy::show(const std::vector<PixelBox>& boxes, int framebuffer_width, int framebuffer_height) const {
    if (copy_ == nullptr || boxes.empty()) return;
    using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);
    const auto copy_boxes = reinterpret_cast<CopySubBuffer>(copy_);
    const PixelBox whole{0, 0, framebuffer_width, framebuffer_height};
    for (const PixelBox& box : boxes) {
        const PixelBox b = intersect(box, whole);
        if (b.empty()) continue;
        copy_boxes(static_cast<Display*>(display_), drawable_, b.x0, framebuffer_height - b.y1, b.x1 - b.x0,
                   b.y1 - b.y0);
    }
    // One flush ends every frame shown this way that copied anything (the frame counter of
    // scripts/measure-frame-cost.sh counts it); a frame equal to the last is not shown at all.
    glFlush();
}

#endif

}  // namespace korvane::ui
