// A frame equal to the last one makes no GL call and copies nothing: the GL entry points the
// drawing and the copy call are counted here, passed on to the real ones (this program's own
// definitions take the place of the GL library's for every call made from its code).

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <atomic>
#include <vector>

#include "ui/front_copy.h"
#include "ui/painter.h"
#include "ui/partial_repaint.h"
#include "ui/testing/gl_window.h"

namespace {

std::atomic<int> g_gl_calls{0};

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    ++g_gl_calls;
    static const auto f = real<void (*)(GLint, GLint, GLsizei, GLsizei)>("glViewport");
    f(x, y, w, h);
}
void glScissor(GLint x, GLint y, GLsizei w, GLsizei h) {
    ++g_gl_calls;
    static const auto f = real<void (*)(GLint, GLint, GLsizei, GLsizei)>("glScissor");
    f(x, y, w, h);
}
void glClear(GLbitfield mask) {
    ++g_gl_calls;
    static const auto f = real<void (*)(GLbitfield)>("glClear");
    f(mask);
}
void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    ++g_gl_calls;
    static const auto f = real<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glClearColor");
    f(r, g, b, a);
}
void glEnable(GLenum cap) {
    ++g_gl_calls;
    static const auto f = real<void (*)(GLenum)>("glEnable");
    f(cap);
}
void glDisable(GLenum cap) {
    ++g_gl_calls;
    static const auto f = real<void (*)(GLenum)>("glDisable");
    f(cap);
}
void glFlush() {
    ++g_gl_calls;
    static const auto f = real<void (*)()>("glFlush");
    f();
}
}

namespace korvane::ui {
namespace {

void panel(float meter) {
    Painter p(ImGui::GetBackgroundDrawList());
    p.fill_rect({ImVec2(20.0f, 20.0f), ImVec2(300.0f, 180.0f)}, Rgba8{17, 17, 17, 125});
    p.fill_rect({ImVec2(30.0f, 60.0f), ImVec2(30.0f + meter, 66.0f)}, rgb(0, 180, 255));
    p.text(Face::Mono, 16.0f, ImVec2(40.0f, 100.0f), rgb(255, 255, 255), "128 km/h");
}

TEST(UnchangedFrame, MakesNoGlCallAndCopiesNothing) {
    testing::GlWindow window(400, 300, "Korvane unchanged frame");
    ASSERT_TRUE(window.ok());
    DamageTracker damage;
    testing::FrameHooks hooks;
    hooks.show = false;
    hooks.damage = &damage;

    auto calls_in_frame = [&](float meter) {
        const int before = g_gl_calls.load();
        window.frame([meter] { panel(meter); }, hooks);
        return g_gl_calls.load() - before;
    };
    EXPECT_GT(calls_in_frame(100.0f), 0) << "the first frame is drawn whole";
    EXPECT_GT(calls_in_frame(140.0f), 0) << "a changed meter is drawn";
    EXPECT_EQ(calls_in_frame(140.0f), 0) << "the same frame again";
    EXPECT_EQ(calls_in_frame(140.0f), 0);
    EXPECT_GT(calls_in_frame(100.0f), 0);

    // Shown by copy where the X server offers it: nothing to copy, no call (no closing flush).
    const FrontCopy front = FrontCopy::for_current_context();
    if (front.available()) {
        const int before = g_gl_calls.load();
        front.show({}, window.width(), window.height());
        EXPECT_EQ(g_gl_calls.load(), before);
        front.show({PixelBox{0, 0, 32, 32}}, window.width(), window.height());
        EXPECT_GT(g_gl_calls.load(), before) << "a copy ends with its flush";
    }
}

}  // namespace
}  // namespace korvane::ui
