#include "ui/testing/gl_window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GL/gl.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <dlfcn.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <thread>
#include <vector>

#include "ui/anim.h"
#include "ui/colour.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/screenshot.h"
#include "ui/solid_fill.h"

namespace korvane::ui::testing {

GlWindow::GlWindow(int width, int height, const char* title) {
    // Kept loaded to the end, so the leak checker can still name the GL driver's own
    // allocations (and the suppressions match them) after the backend closes it at exit.
    for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    // A display just let go of by the window before may refuse the next connection for a
    // moment; a few tries, then the reason on standard error.
    bool initialised = false;
    for (int attempt = 0; attempt < 5 && !initialised; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        initialised = glfwInit() == GLFW_TRUE;
    }
    if (!initialised) {
        const char* why = nullptr;
        glfwGetError(&why);
        std::fprintf(stderr, "no window: %s\n", why != nullptr ? why : "the window system did not start");
        return;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);  // as the program's window
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    window_ = glfwCreateWindow(width, height, title, nullptr, nullptr);
    if (window_ == nullptr) return;
    glfwMakeContextCurrent(window_);

    reset_widget_state();
    previous_ = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().IniFilename = nullptr;
    ok_ = build_fonts(*ImGui::GetIO().Fonts);
    apply_look_to_style(ImGui::GetStyle());
    ImGui_ImplGlfw_InitForOpenGL(window_, false);
    ImGui_ImplOpenGL3_Init("#version 330");
    // Large fills drawn as the program draws them.
    set_flat_fills(true);
}

GlWindow::~GlWindow() {
    set_flat_fills(false);
    forget_flat_fill_program();  // it goes with the context
    if (context_ != nullptr) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous_);
        reset_widget_state();
    }
    if (window_ != nullptr) glfwDestroyWindow(window_);
    glfwTerminate();
}

void GlWindow::frame(const std::function<void()>& draw, const FrameHooks& hooks) {
    if (!ok_) return;
    glfwPollEvents();
    if (hooks.wait_seconds > 0.0) glfwWaitEventsTimeout(hooks.wait_seconds);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    if (hooks.input) hooks.input(ImGui::GetIO());
    ImGui::NewFrame();
    draw();
    ImGui::Render();
    glfwGetFramebufferSize(window_, &width_, &height_);
    glViewport(0, 0, width_, height_);
    const Rgba8 bg = look_background();
    const float clear[4] = {bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1.0f};
    draw_frame(*ImGui::GetDrawData(), clear, hooks.damage);
    if (hooks.rendered) hooks.rendered();
    if (hooks.show) glfwSwapBuffers(window_);
}

void GlWindow::resize(int width, int height) {
    if (!ok_) return;
    glfwSetWindowSize(window_, width, height);
    for (int i = 0; i < 10; ++i) {
        glfwWaitEventsTimeout(0.01);
        int w = 0;
        int h = 0;
        glfwGetFramebufferSize(window_, &w, &h);
        if (w == width && h == height) break;
    }
}

std::vector<unsigned char> GlWindow::pixels() const {
    std::vector<unsigned char> px(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

std::size_t GlWindow::accent_pixels() const {
    const std::vector<unsigned char> px = pixels();
    std::size_t accent = 0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) accent += px[i] < 30 && px[i + 1] > 150 && px[i + 2] > 230;
    return accent;
}

bool GlWindow::save_png(const std::filesystem::path& path) const {
    return save_framebuffer_png(path, width_, height_);
}

}  // namespace korvane::ui::testing
