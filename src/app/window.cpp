#include "app/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GL/gl.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "app/app_icon.h"
#include "app/drive_script.h"
#include "config/config_file.h"
#include "live/live_state.h"
#include "platform/environment.h"
#include "platform/thread_name.h"
#include "ui/fonts.h"
#include "ui/controls.h"
#include "ui/frame_pacing.h"
#include "ui/front_copy.h"
#include "ui/painter.h"
#include "ui/partial_repaint.h"
#include "ui/repaint.h"
#include "ui/typed_text.h"
#include "ui/screenshot.h"
#include "ui/zoom.h"

namespace korvane {

namespace {

constexpr int k_width = 1280;
constexpr int k_height = 800;
constexpr int k_min_width = 900;
constexpr int k_min_height = 600;

std::string g_glfw_error;

void on_glfw_error(int, const char* description) { g_glfw_error = description ? description : "unknown error"; }

// Moves and resizes the window by following the pointer while the primary
// button stays down, and maximises by hand where no window manager does.
class GlfwCommands : public WindowCommands {
public:
    explicit GlfwCommands(GLFWwindow* w) : window_(w) {}

    void start_move() override { begin(Drag::Move, WindowEdge::North); }
    void begin_resize(WindowEdge edge) override { begin(Drag::Resize, edge); }
    void set_maximised(bool on) override {
        if (on) {
            glfwMaximizeWindow(window_);
            maximise_asked_at_ = glfwGetTime();
        } else {
            maximise_asked_at_.reset();
            if (emulated_) {
                emulated_ = false;
                glfwSetWindowMonitor(window_, nullptr, restore_.x, restore_.y, restore_.w, restore_.h, 0);
            } else {
                glfwRestoreWindow(window_);
            }
        }
    }
    void set_minimised() override { glfwIconifyWindow(window_); }
    void close() override { glfwSetWindowShouldClose(window_, GLFW_TRUE); }
    bool maximised() const override {
        return emulated_ || glfwGetWindowAttrib(window_, GLFW_MAXIMIZED) == GLFW_TRUE;
    }

    bool dragging() const { return drag_ != Drag::None; }

    // Once a frame: carries a drag on, and fills the screen's work area when a
    // maximise request was not answered by a window manager in time.
    void step() {
        if (maximise_asked_at_ && glfwGetTime() - *maximise_asked_at_ > 0.25) {
            maximise_asked_at_.reset();
            if (glfwGetWindowAttrib(window_, GLFW_MAXIMIZED) != GLFW_TRUE) {
                emulate_maximise();
            }
        }
        if (drag_ == Drag::None) {
            return;
        }
        if (glfwGetMouseButton(window_, GLFW_MOUSE_BUTTON_LEFT) != GLFW_PRESS) {
            drag_ = Drag::None;
            return;
        }
        const auto [cx, cy] = pointer_on_screen();
        const int dx = static_cast<int>(cx - start_pointer_x_);
        const int dy = static_cast<int>(cy - start_pointer_y_);
        if (drag_ == Drag::Move) {
            glfwSetWindowPos(window_, start_.x + dx, start_.y + dy);
            return;
        }
        Rect r = start_;
        switch (edge_) {
            case WindowEdge::East: r.w = std::max(k_min_width, start_.w + dx); break;
            case WindowEdge::South: r.h = std::max(k_min_height, start_.h + dy); break;
            case WindowEdge::West:
                r.w = std::max(k_min_width, start_.w - dx);
                r.x = start_.x + start_.w - r.w;
                break;
            case WindowEdge::North:
                r.h = std::max(k_min_height, start_.h - dy);
                r.y = start_.y + start_.h - r.h;
                break;
        }
        glfwSetWindowMonitor(window_, nullptr, r.x, r.y, r.w, r.h, 0);
    }

private:
    enum class Drag { None, Move, Resize };
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    std::pair<double, double> pointer_on_screen() const {
        double px = 0, py = 0;
        int wx = 0, wy = 0;
        glfwGetCursorPos(window_, &px, &py);
        glfwGetWindowPos(window_, &wx, &wy);
        return {wx + px, wy + py};
    }
    Rect current() const {
        Rect r;
        glfwGetWindowPos(window_, &r.x, &r.y);
        glfwGetWindowSize(window_, &r.w, &r.h);
        return r;
    }
    void begin(Drag kind, WindowEdge edge) {
        emulated_ = false;  // a window being moved or sized by hand no longer fills the screen
        maximise_asked_at_.reset();
        drag_ = kind;
        edge_ = edge;
        start_ = current();
        std::tie(start_pointer_x_, start_pointer_y_) = pointer_on_screen();
    }
    void emulate_maximise() {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        if (!monitor) {
            return;
        }
        int x = 0, y = 0, w = 0, h = 0;
        glfwGetMonitorWorkarea(monitor, &x, &y, &w, &h);
        if (w <= 0 || h <= 0) {
            return;
        }
        restore_ = current();
        emulated_ = true;
        glfwSetWindowMonitor(window_, nullptr, x, y, w, h, 0);
    }

    GLFWwindow* window_;
    Drag drag_ = Drag::None;
    WindowEdge edge_ = WindowEdge::North;
    Rect start_;
    double start_pointer_x_ = 0;
    double start_pointer_y_ = 0;
    std::optional<double> maximise_asked_at_;
    bool emulated_ = false;
    Rect restore_{0, 0, k_width, k_height};
};

// Plays a drive script against the running window.
class Driver {
public:
    Driver(std::vector<DriveStep> steps, std::chrono::steady_clock::time_point process_start)
        : steps_(std::move(steps)), process_start_(process_start) {}

    bool active() const { return !failed_ && (next_ < steps_.size() || phase_ != Phase::None); }
    bool failed() const { return failed_; }

    // Before ImGui::NewFrame: the pointer and keys the script holds this frame, if any.
    void inject_input(double now, GLFWwindow* window) {
        if (first_frame_ < 0) {
            first_frame_ = now;
            first_frame_ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                        process_start_)
                                  .count();
        }
        ImGuiIO& io = ImGui::GetIO();
        if (phase_ == Phase::None && !failed_ && next_ < steps_.size() && due(now)) {
            const DriveStep& step = steps_[next_];
            if (step.kind == DriveStep::Kind::Click) {
                start_click(step, now, window);
            } else if (step.kind == DriveStep::Kind::Key) {
                key_ = step.key;
                phase_ = Phase::KeyDown;
                ++next_;
            } else if (step.kind == DriveStep::Kind::Type) {
                ui::add_typed_text(step.argument);
                ++next_;
            }
        }
        switch (phase_) {
            case Phase::None:
            case Phase::Settle: break;
            case Phase::Hover:
            case Phase::Press:
            case Phase::Release:
                io.MousePos = pointer_;
                io.MouseDown[0] = phase_ == Phase::Press;
                break;
            case Phase::KeyDown:
            case Phase::KeyUp: {
                const bool down = phase_ == Phase::KeyDown;
                io.KeysDown[key_.key] = down;
                io.KeyCtrl = down && key_.ctrl;
                io.KeyShift = down && key_.shift;
                io.KeyAlt = down && key_.alt;
                break;
            }
        }
        // After the release the pointer and keys are the user's again.
        if (phase_ != Phase::None) {
            phase_ = next_phase(phase_);
            ui::request_repaint();
        }
    }

    // After the frame is rendered, before it is shown.
    void after_render(double now, App& app, GLFWwindow* window, const GlfwCommands& commands) {
        while (phase_ == Phase::None && !failed_ && next_ < steps_.size() && due(now) && !needs_input(steps_[next_])) {
            run(steps_[next_], app, window, commands);
            ++next_;
        }
        if (active()) {
            const double wait = next_ < steps_.size() ? steps_[next_].at - (now - first_frame_) : 0.0;
            ui::request_repaint_after(std::max(0.0, wait));
        }
    }

private:
    // After a click or a key, one frame of the user's own input before the next step, so
    // what the control did (a window closing, a file saved) has landed when the script goes on.
    enum class Phase { None, Hover, Press, Release, KeyDown, KeyUp, Settle };

    static Phase next_phase(Phase p) {
        switch (p) {
            case Phase::Hover: return Phase::Press;
            case Phase::Press: return Phase::Release;
            case Phase::Release: return Phase::Settle;
            case Phase::KeyDown: return Phase::KeyUp;
            case Phase::KeyUp: return Phase::Settle;
            default: return Phase::None;
        }
    }

    static bool needs_input(const DriveStep& step) {
        return step.kind == DriveStep::Kind::Click || step.kind == DriveStep::Kind::Key ||
               step.kind == DriveStep::Kind::Type;
    }

    bool due(double now) const { return now - first_frame_ >= steps_[next_].at; }

    // A control drawn a moment late (a screen still opening) is waited for, a second at most.
    void start_click(const DriveStep& step, double now, GLFWwindow* window) {
        if (const auto control = ui::find_control(step.argument, step.nth)) {
            pointer_ = control->centre();
            phase_ = Phase::Hover;
            const std::string which = step.nth > 0 ? drive_ordinal(step.nth + 1) + " " + step.argument : step.argument;
            std::printf("drive: clicking %s\n", which.c_str());
            std::fflush(stdout);
            ++next_;
            return;
        }
        if (now - first_frame_ < step.at + k_click_patience_s) return;
        const std::string which =
            step.nth > 0 ? drive_ordinal(step.nth + 1) + " control named " + step.argument : "control named " + step.argument;
        std::fprintf(stderr, "drive: step %zu (%s): no %s on screen\n", next_ + 1, step.describe().c_str(),
                     which.c_str());
        failed_ = true;
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    }

    void run(const DriveStep& step, App& app, GLFWwindow* window, const GlfwCommands& commands) {
        switch (step.kind) {
            case DriveStep::Kind::Shot: {
                int w = 0, h = 0;
                glfwGetFramebufferSize(window, &w, &h);
                if (ui::save_framebuffer_png(step.argument, w, h)) {
                    std::printf("drive: saved %s\n", step.argument.c_str());
                } else {
                    std::printf("drive: could not save %s\n", step.argument.c_str());
                }
                break;
            }
            case DriveStep::Kind::Screen:
                for (std::size_t i = 0; i < app.screens.size(); ++i) {
                    if (app.screens[i]->title() == step.argument) {
                        app.current_screen = static_cast<unsigned>(i);
                    }
                }
                break;
            case DriveStep::Kind::Report: {
                int w = 0, h = 0, x = 0, y = 0;
                glfwGetWindowSize(window, &w, &h);
                glfwGetWindowPos(window, &x, &y);
                unsigned long long sent = 0, watched = 0, peers = 0;
                {
                    std::lock_guard lock(app.live->mutex);
                    sent = app.live->datagrams_sent;
                    watched = app.live->watch.frames_received;
                    peers = app.live->peers.size();
                }
                std::printf("drive: window decorated=%d maximised=%d pos=%d,%d size=%dx%d launched=%d "
                            "screen=%s first_frame_ms=%.0f lan_sent=%llu lan_watched=%llu lan_peers=%llu\n",
                            glfwGetWindowAttrib(window, GLFW_DECORATED), commands.maximised() ? 1 : 0, x, y,
                            w, h, app.launched ? 1 : 0, title_bar_text(app).c_str(), first_frame_ms_, sent, watched, peers);
                break;
            }
            case DriveStep::Kind::Quit: glfwSetWindowShouldClose(window, GLFW_TRUE); break;
            case DriveStep::Kind::Click:
            case DriveStep::Kind::Key:
            case DriveStep::Kind::Type: break;
        }
        std::fflush(stdout);
    }

    static constexpr double k_click_patience_s = 1.0;

    std::vector<DriveStep> steps_;
    std::chrono::steady_clock::time_point process_start_;
    std::size_t next_ = 0;
    double first_frame_ = -1;
    double first_frame_ms_ = 0;
    Phase phase_ = Phase::None;
    ImVec2 pointer_;
    DriveKey key_;
    bool failed_ = false;
};

std::optional<Driver> driver_from_environment(std::chrono::steady_clock::time_point process_start) {
    // Through the platform, so a shot's path that is not ASCII arrives whole on Windows too.
    const std::optional<std::string> script = platform::process_environment()("KORVANE_DRIVE");
    if (!script || script->empty()) {
        return std::nullopt;
    }
    auto steps = parse_drive_script(*script);
    if (!steps) {
        std::fprintf(stderr, "KORVANE_DRIVE: %s\n", steps.error().c_str());
        return std::nullopt;
    }
    return Driver(std::move(*steps), process_start);
}

// Set by GLFW's callbacks whenever an input arrives; the pacing reads and clears it. Installed
// before ImGui's backend, which keeps them and calls them after its own.
bool g_input_seen = false;
// The window's pixels were lost (uncovered, restored): the next frame copies all of it again.
bool g_front_lost = false;

void watch_inputs(GLFWwindow* w) {
    glfwSetCursorPosCallback(w, [](GLFWwindow*, double, double) { g_input_seen = true; });
    glfwSetMouseButtonCallback(w, [](GLFWwindow*, int, int, int) { g_input_seen = true; });
    glfwSetScrollCallback(w, [](GLFWwindow*, double, double) { g_input_seen = true; });
    glfwSetKeyCallback(w, [](GLFWwindow*, int, int, int, int) { g_input_seen = true; });
    glfwSetCharCallback(w, [](GLFWwindow*, unsigned int) { g_input_seen = true; });
    glfwSetCursorEnterCallback(w, [](GLFWwindow*, int) { g_input_seen = true; });
    glfwSetWindowFocusCallback(w, [](GLFWwindow*, int) { g_input_seen = true; });
    glfwSetWindowSizeCallback(w, [](GLFWwindow*, int, int) { g_input_seen = true; });
    glfwSetWindowRefreshCallback(w, [](GLFWwindow*) {
        g_input_seen = true;
        g_front_lost = true;
    });
}

double display_refresh(GLFWwindow* window) {
    GLFWmonitor* monitor = glfwGetWindowMonitor(window);
    if (!monitor) monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return ui::refresh_interval(mode ? mode->refreshRate : 0);
}

// Sleeps until the next frame is due: an input, a repaint request, a wake from another
// thread, a drag to follow, or the idle tick, and never sooner than one refresh after the
// frame before.
void wait_for_next_frame(const ui::FramePacer& pacer, const GlfwCommands& commands) {
    for (;;) {
        const double now = glfwGetTime();
        const std::optional<double> request = commands.dragging() ? now : ui::kit_request(now);
        const ui::FrameWait wait = pacer.wait(now, g_input_seen, request);
        if (wait.seconds <= 0.0) {
            break;
        }
        if (wait.fixed) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait.seconds));
            break;
        }
        glfwWaitEventsTimeout(wait.seconds);
    }
    glfwPollEvents();
}

// Bakes the font atlas on a worker thread while the window and its GL context are made;
// ImGui's context then takes the finished atlas as its own.
class FontBake {
public:
    FontBake() : atlas_(IM_NEW(ImFontAtlas)()), worker_([this] {
        platform::set_current_thread_name("fonts");
        try {
            baked_ = ui::build_fonts(*atlas_);
            if (baked_) {
                // The OpenGL backend uploads the atlas as RGBA: converted here, the first frame
                // does not convert 2 million pixels on the window thread.
                unsigned char* pixels = nullptr;
                int width = 0, height = 0;
                atlas_->GetTexDataAsRGBA32(&pixels, &width, &height);
            }
        } catch (const std::exception&) {
            baked_ = false;
        }
    }) {}

    ImFontAtlas* take() {
        worker_.join();
        if (!baked_) {
            std::fprintf(stderr, "the built-in fonts could not be loaded; using the plain font\n");
            atlas_->Clear();
            atlas_->AddFontDefault();
        }
        return atlas_;
    }

private:
    ImFontAtlas* atlas_;  // lives as long as the window: the context does not own it
    bool baked_ = false;
    std::jthread worker_;
};

// True when the font texture was made again.
bool rebuild_fonts_if_needed() {
    if (!ui::fonts_need_rebuild()) {
        return false;
    }
    if (!ui::build_fonts(*ImGui::GetIO().Fonts)) {
        std::fprintf(stderr, "the built-in fonts could not be loaded; using the plain font\n");
        ImGui::GetIO().Fonts->Clear();
        ImGui::GetIO().Fonts->AddFontDefault();
    }
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    return true;
}

// The zoom of the whole window: after the backend's frame start, ImGui sees a display smaller
// by the zoom, drawn onto the framebuffer larger by it, with the pointer in the same points.
void apply_zoom() {
    const float zoom = ui::zoom_factor();
    if (zoom == 1.0f) return;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(io.DisplaySize.x / zoom, io.DisplaySize.y / zoom);
    io.DisplayFramebufferScale = ImVec2(io.DisplayFramebufferScale.x * zoom, io.DisplayFramebufferScale.y * zoom);
    if (ImGui::IsMousePosValid(&io.MousePos)) io.MousePos = ImVec2(io.MousePos.x / zoom, io.MousePos.y / zoom);
}

// What the window system says of the screen, asked again only when the window moved or was
// resized (GLFW 3.3 has no current monitor: the one whose work area holds the window's corner).
class ScreenFactsWatch {
public:
    void step(GLFWwindow* window) {
        int x = 0, y = 0, w = 0, h = 0;
        glfwGetWindowPos(window, &x, &y);
        glfwGetWindowSize(window, &w, &h);
        if (filled_ && x == x_ && y == y_ && w == w_ && h == h_) return;
        filled_ = true;
        x_ = x, y_ = y, w_ = w, h_ = h;
        ui::ScreenFacts facts;
        facts.window = {static_cast<float>(w), static_cast<float>(h)};
        float sx = 0.0f, sy = 0.0f;
        glfwGetWindowContentScale(window, &sx, &sy);
        if (sx > 0.0f) facts.pixels_per_point = sx;
        int count = 0;
        GLFWmonitor** monitors = glfwGetMonitors(&count);
        for (int i = 0; i < count; ++i) {
            int ax = 0, ay = 0, aw = 0, ah = 0;
            glfwGetMonitorWorkarea(monitors[i], &ax, &ay, &aw, &ah);
            if (x < ax || y < ay || x >= ax + aw || y >= ay + ah) continue;
            if (const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]); mode && mode->width > 0 && mode->height > 0) {
                facts.monitor = ui::Size2{static_cast<float>(mode->width), static_cast<float>(mode->height)};
            }
            break;
        }
        ui::set_screen_facts(facts);
    }

private:
    bool filled_ = false;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

void draw_root(App& app, GlfwCommands& commands) {
    const float w = ImGui::GetIO().DisplaySize.x;
    const float h = ImGui::GetIO().DisplaySize.y;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(w, h));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBackground;
    ImGui::Begin("##korvane", nullptr, flags);
    ImGui::PopStyleVar(3);
    app_update(app, {0, 0, w, h}, commands);
    ImGui::End();
}

}  // namespace

int run_window(const StartFlags& flags, const SourceStarter& start_source,
               std::chrono::steady_clock::time_point process_start) {
    FontBake fonts;
    // On a first start the configuration is written with its defaults, a wait on the disk: it
    // is read (and written) here while the window opens, and the application finds it made.
    std::jthread config_read([] {
        platform::set_current_thread_name("config");
        static_cast<void>(load_config());
    });
    glfwSetErrorCallback(on_glfw_error);
    if (!glfwInit()) {
        std::fprintf(stderr, "Error: %s\n", g_glfw_error.empty() ? "the window system did not start" : g_glfw_error.c_str());
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    // ImGui draws with neither: a window without them lets a software rasteriser take its
    // quick path for plain opaque fills.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_DECORATED, flags.framed ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_MAXIMIZED, flags.windowed ? GLFW_FALSE : GLFW_TRUE);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "velkor");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "velkor");
    GLFWwindow* window = glfwCreateWindow(k_width, k_height, "Korvane", nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "Error: %s\n", g_glfw_error.empty() ? "the window could not be opened" : g_glfw_error.c_str());
        glfwTerminate();
        return 1;
    }
    glfwSetWindowSizeLimits(window, k_min_width, k_min_height, GLFW_DONT_CARE, GLFW_DONT_CARE);
    IconPixels icon = draw_app_icon();
    const GLFWimage image{k_icon_size, k_icon_size, icon.data()};
    glfwSetWindowIcon(window, 1, &image);
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);  // not honoured by every driver: the pacing holds the rate either way
    watch_inputs(window);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext(fonts.take());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Installed first, so ImGui's backend chains to it: characters beyond U+FFFF, which its
    // 16-bit queue cannot hold, reach our text widgets this way.
    glfwSetCharCallback(window, [](GLFWwindow*, unsigned int c) { ui::note_typed_character(c); });
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    rebuild_fonts_if_needed();

    GlfwCommands commands(window);
    if (!flags.windowed) {
        commands.set_maximised(true);  // the hint alone is not kept by every window manager
    }
    auto driver = driver_from_environment(process_start);
    // Where the window system can show part of the back buffer, only what changed is drawn.
    const ui::FrontCopy front = ui::FrontCopy::for_current_context();
    ui::DamageTracker damage;
    int shown_width = 0;
    int shown_height = 0;
    ScreenFactsWatch screen_facts;
    // The first frame is drawn with the renderer's program alone and the flat fills (the same
    // pixels) start with the second: a software rasteriser compiles a program's shaders for
    // each state the first time it draws with them, and on a first start, with an empty shader
    // cache, each such compile holds the first frame back by tens of milliseconds.
    bool flat_fills_on = false;
    config_read.join();  // the application then reads the file made
    auto app = create_app(
        [] {
            if (ui::raise_window_wake()) {
                glfwPostEmptyEvent();
            }
        },
        flags.demo, flags.framed, start_source);

    ui::FramePacer pacer(display_refresh(window));
    std::optional<std::uint64_t> drawn_reading_key;
    while (true) {
        // A close waits while a screen holds unsaved changes and the user has not answered.
        if (glfwWindowShouldClose(window)) {
            if ((driver && driver->failed()) || app_may_close(*app)) break;
            glfwSetWindowShouldClose(window, GLFW_FALSE);
        }
        // A reading that changes nothing the window shows builds no frame. Asked first: the
        // question below is a round trip to the X server.
        const std::optional<std::uint64_t> reading_key = app_reading_key(*app);
        const double now = glfwGetTime();
        if (reading_key && reading_key == drawn_reading_key && ui::window_wake_raised() &&
            pacer.due_for_wake_alone(now, g_input_seen || commands.dragging(), ui::deadline_request(now))) {
            ui::take_window_wake();
            wait_for_next_frame(pacer, commands);
            continue;
        }
        if (glfwGetWindowAttrib(window, GLFW_ICONIFIED) == GLFW_TRUE) {
            glfwWaitEvents();  // nothing is seen while minimised: draw again once restored
            continue;
        }
        drawn_reading_key = reading_key;
        ui::begin_paced_frame(pacer, glfwGetTime(), std::exchange(g_input_seen, false));
        commands.step();
        if (rebuild_fonts_if_needed()) {
            damage.forget();  // the same texture, other glyphs
        }
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        apply_zoom();
        screen_facts.step(window);
        if (driver) {
            driver->inject_input(ImGui::GetTime(), window);
        }
        ImGui::NewFrame();
        draw_root(*app, commands);
        ImGui::Render();
        ui::clear_wide_characters();

        int fw = 0, fh = 0;
        glfwGetFramebufferSize(window, &fw, &fh);
        const auto clear = app_clear_color(*app);
        ImDrawData& frame = *ImGui::GetDrawData();
        // A window of a new size is shown by a swap, the one thing after which the window system
        // gives the GL its new buffers; the frame after it is drawn whole again.
        const bool resized = fw != shown_width || fh != shown_height;
        shown_width = fw;
        shown_height = fh;
        if (resized || static_cast<int>(frame.DisplaySize.x * frame.FramebufferScale.x) != fw ||
            static_cast<int>(frame.DisplaySize.y * frame.FramebufferScale.y) != fh) {
            damage.forget();
        }
        std::vector<ui::PixelBox> changed = ui::draw_frame(frame, clear.data(), front.available() ? &damage : nullptr);
        if (driver) {
            driver->after_render(ImGui::GetTime(), *app, window, commands);
        }
        if (front.available() && !resized) {
            if (std::exchange(g_front_lost, false)) changed = {ui::PixelBox{0, 0, fw, fh}};
            front.show(changed, fw, fh);
        } else {
            glfwSwapBuffers(window);
            damage.forget();  // a swapped back buffer holds nothing known
        }
        if (!std::exchange(flat_fills_on, true)) ui::set_flat_fills(true);
        wait_for_next_frame(pacer, commands);
    }

    // The source thread has no stop request and keeps using the live state, the
    // window's wake-up and the process's statics until the process ends, so the
    // window, the context and the application are left to the end of the process
    // rather than torn down under it. Nothing is saved on exit.
    static_cast<void>(app.release());
    return driver && driver->failed() ? 1 : 0;
}

}  // namespace korvane
