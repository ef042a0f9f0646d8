// THE CAR (inside the DASHBOARD), NOW and OVER THE LAP in a real window on the demo source,
// rendered by OpenGL and saved under the build folder (screenshots/telemetry_*.png) so they
// can be looked at.

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GL/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <stb_image_write.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/app_config.h"
#include "live/demo_circuit.h"
#include "live/demo_source.h"
#include "live/live_state.h"
#include "live/loop_state.h"
#include "live/session_tick.h"
#include "screens/car/car_panel.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/telemetry/telemetry_screen.h"
#include "ui/anim.h"
#include "ui/fonts.h"
#include "ui/look.h"

namespace korvane {
namespace {

// The demo into its second lap, about two thirds of the way round.
void drive_into_the_second_lap(LiveState& live) {
    DemoSource demo(build_demo_circuit(), 16);
    LoopState loop = make_loop_state(default_config(), true, nullptr, nullptr);
    for (int i = 0; i < 40000; ++i) {
        const Reading r = demo.next();
        run_session_tick(loop, live, r);
        if (r.session.completed_laps >= 1 && r.session.track_position > 0.68f) break;
    }
}

void write_png(const std::filesystem::path& path, int w, int h) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<unsigned char> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    ASSERT_NE(stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(row)), 0);
}

class Window {
public:
    Window() {
        for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        }
        ok_ = glfwInit() == GLFW_TRUE;
        if (!ok_) return;
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        window_ = glfwCreateWindow(1400, 1000, "Korvane telemetry", nullptr, nullptr);
        ok_ = window_ != nullptr;
        if (!ok_) return;
        glfwMakeContextCurrent(window_);
        ui::reset_widget_state();
        previous_ = ImGui::GetCurrentContext();
        context_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(context_);
        ImGui::GetIO().IniFilename = nullptr;
        ok_ = ui::build_fonts(*ImGui::GetIO().Fonts);
        ui::apply_look_to_style(ImGui::GetStyle());
        ImGui_ImplGlfw_InitForOpenGL(window_, false);
        ImGui_ImplOpenGL3_Init("#version 330");
    }
    ~Window() {
        if (context_ != nullptr) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplGlfw_Shutdown();
            ImGui::DestroyContext(context_);
            ImGui::SetCurrentContext(previous_);
            ui::reset_widget_state();
        }
        if (window_ != nullptr) glfwDestroyWindow(window_);
        glfwTerminate();
    }
    bool ok() const { return ok_; }

    // A few frames of the screen (rows settle on their second), the last one saved.
    void shoot(const std::function<void()>& screen, const std::string& name) {
        int w = 0;
        int h = 0;
        for (int frame = 0; frame < 8; ++frame) {
            glfwPollEvents();
            ImGui_ImplOpenGL3_NewFrame();
            ImGui_ImplGlfw_NewFrame();
            // The pointer kept off the screen, so no plot shows its hover read-out.
            ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
            ImGui::NewFrame();
            ImGuiIO& io = ImGui::GetIO();
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(io.DisplaySize);
            ImGui::Begin("##screen", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            screen();
            ImGui::End();
            ImGui::Render();
            glfwGetFramebufferSize(window_, &w, &h);
            glViewport(0, 0, w, h);
            const ui::Rgba8 bg = ui::look_background();
            glClearColor(bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
            if (frame == 7) {
                const std::filesystem::path dir = std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots";
                std::filesystem::create_directories(dir);
                write_png(dir / name, w, h);
            }
            glfwSwapBuffers(window_);
        }
    }

private:
    bool ok_ = false;
    GLFWwindow* window_ = nullptr;
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
};

TEST(ScreensWindow, TheCarNowAndOverTheLapOnTheDemo) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the screens_window test runs it under Xvfb)";
    LiveState live;
    drive_into_the_second_lap(live);
    ASSERT_TRUE(live.newest);
    ASSERT_GE(live.newest->session.completed_laps, 1);

    Window window;
    ASSERT_TRUE(window.ok());
    DashboardScreen dashboard(default_config().alerts, car::car_panel_body);
    window.shoot([&] { dashboard.ui(live); }, "telemetry_the_car.png");
    TelemetryScreen telemetry(default_config().alerts);
    window.shoot([&] { telemetry.ui(live); }, "telemetry_now.png");
    telemetry.set_tab(1);
    window.shoot([&] { telemetry.ui(live); }, "telemetry_over_the_lap.png");
    for (const char* name : {"telemetry_the_car.png", "telemetry_now.png", "telemetry_over_the_lap.png"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots" / name)) << name;
    }
}

}  // namespace
}  // namespace korvane
