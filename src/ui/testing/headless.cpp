#include "ui/testing/headless.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "ui/anim.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/typed_text.h"

namespace korvane::ui::testing {
namespace {

// One atlas for every harness of the test program: baking it takes a while.
ImFontAtlas& shared_atlas() {
    static ImFontAtlas* atlas = new ImFontAtlas();
    return *atlas;
}

void ensure_fonts() {
    if (!fonts_need_rebuild()) return;
    if (!build_fonts(shared_atlas())) {
        std::fputs("the embedded fonts could not be baked\n", stderr);
        std::abort();
    }
    unsigned char* pixels = nullptr;
    int w = 0;
    int h = 0;
    shared_atlas().GetTexDataAsAlpha8(&pixels, &w, &h);
    shared_atlas().SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));
}

}  // namespace

HeadlessUi::HeadlessUi(ImVec2 display) {
    previous_ = ImGui::GetCurrentContext();
    active_look() = ActiveLook{};
    motion_state() = MotionState{};
    reset_widget_state();
    context_ = ImGui::CreateContext(&shared_atlas());
    ImGui::SetCurrentContext(context_);
    ensure_fonts();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = display;
    for (int k = 0; k < ImGuiKey_COUNT; ++k) io.KeyMap[k] = k;
    apply_look_to_style(ImGui::GetStyle());
}

HeadlessUi::~HeadlessUi() {
    set_draw_log(nullptr);
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(previous_);
    reset_widget_state();
    active_look() = ActiveLook{};
    motion_state() = MotionState{};
}

void HeadlessUi::mouse(ImVec2 pos, bool down) {
    mouse_ = pos;
    down_ = down;
}

void HeadlessUi::mouse_away() {
    mouse_ = ImVec2(-FLT_MAX, -FLT_MAX);
    down_ = false;
}

void HeadlessUi::click(ImVec2 at, const std::function<void()>& draw) {
    mouse(at);
    frame(draw);
    mouse(at, true);
    frame(draw);
    mouse(at);
    frame(draw);
}

void HeadlessUi::frame(const std::function<void()>& draw, float dt) {
    ImGui::SetCurrentContext(context_);
    ensure_fonts();
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = dt > 1e-6f ? dt : 1e-6f;
    io.MousePos = mouse_;
    io.MouseDown[0] = down_;
    io.MouseWheel = wheel_;
    wheel_ = 0.0f;
    if (!typed_.empty()) {
        add_typed_text(typed_);
        typed_.clear();
    }
    log_.clear();
    set_draw_log(&log_);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    draw();
    ImGui::End();
    ImGui::Render();
    clear_wide_characters();
    set_draw_log(nullptr);
}

void HeadlessUi::wheel(float turns) { wheel_ += turns; }

void HeadlessUi::key(ImGuiKey key, bool down) {
    ImGui::SetCurrentContext(context_);
    if (key >= 0 && key < ImGuiKey_COUNT) ImGui::GetIO().KeysDown[key] = down;
}

void HeadlessUi::key_code(int code, bool down) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    if (code >= 0 && code < static_cast<int>(std::size(io.KeysDown))) io.KeysDown[code] = down;
}

void HeadlessUi::modifiers(bool ctrl, bool shift, bool alt) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = ctrl;
    io.KeyShift = shift;
    io.KeyAlt = alt;
}

void HeadlessUi::type(std::string_view utf8) { typed_ += utf8; }

double HeadlessUi::time() const { return ImGui::GetTime(); }

const DrawRecord* HeadlessUi::find_text(std::string_view text) const {
    for (const DrawRecord& r : log_.records) {
        if (r.kind == DrawRecord::Kind::Text && r.text == text) return &r;
    }
    return nullptr;
}

std::vector<const DrawRecord*> HeadlessUi::texts() const { return records(DrawRecord::Kind::Text); }

std::vector<const DrawRecord*> HeadlessUi::records(DrawRecord::Kind kind) const {
    std::vector<const DrawRecord*> out;
    for (const DrawRecord& r : log_.records) {
        if (r.kind == kind) out.push_back(&r);
    }
    return out;
}

}  // namespace korvane::ui::testing
