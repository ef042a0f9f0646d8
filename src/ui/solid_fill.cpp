#include "ui/solid_fill.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GL/gl.h>
// Windows' own gl.h stops at GL 1.1: the rest is looked up at run time.
#include <GL/glext.h>

#include <cstdint>

namespace korvane::ui {
namespace {

// The GL 2.0 calls the program needs, looked up through GLFW once a context is current.
struct GlCalls {
    PFNGLCREATESHADERPROC create_shader = nullptr;
    PFNGLSHADERSOURCEPROC shader_source = nullptr;
    PFNGLCOMPILESHADERPROC compile_shader = nullptr;
    PFNGLGETSHADERIVPROC get_shader = nullptr;
    PFNGLDELETESHADERPROC delete_shader = nullptr;
    PFNGLCREATEPROGRAMPROC create_program = nullptr;
    PFNGLATTACHSHADERPROC attach_shader = nullptr;
    PFNGLBINDATTRIBLOCATIONPROC bind_attrib_location = nullptr;
    PFNGLLINKPROGRAMPROC link_program = nullptr;
    PFNGLGETPROGRAMIVPROC get_program = nullptr;
    PFNGLDELETEPROGRAMPROC delete_program = nullptr;
    PFNGLUSEPROGRAMPROC use_program = nullptr;
    PFNGLGETATTRIBLOCATIONPROC get_attrib_location = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC get_uniform_location = nullptr;
    PFNGLGETUNIFORMFVPROC get_uniform = nullptr;
    PFNGLUNIFORMMATRIX4FVPROC uniform_matrix4 = nullptr;

    template <typename F>
    static bool load(F& call, const char* name) {
        call = reinterpret_cast<F>(glfwGetProcAddress(name));
        return call != nullptr;
    }

    bool load_all() {
        return load(create_shader, "glCreateShader") && load(shader_source, "glShaderSource") &&
               load(compile_shader, "glCompileShader") && load(get_shader, "glGetShaderiv") &&
               load(delete_shader, "glDeleteShader") && load(create_program, "glCreateProgram") &&
               load(attach_shader, "glAttachShader") && load(bind_attrib_location, "glBindAttribLocation") &&
               load(link_program, "glLinkProgram") && load(get_program, "glGetProgramiv") &&
               load(delete_program, "glDeleteProgram") && load(use_program, "glUseProgram") &&
               load(get_attrib_location, "glGetAttribLocation") &&
               load(get_uniform_location, "glGetUniformLocation") && load(get_uniform, "glGetUniformfv") &&
               load(uniform_matrix4, "glUniformMatrix4fv");
    }
};

// The flat-fill program, made on the first fill for the renderer's program then current: its
// vertex inputs are bound where the renderer's are, and its projection is read from the
// renderer's, so the two draw every vertex at the same place.
struct FlatProgram {
    GlCalls gl;
    bool tried = false;
    GLuint program = 0;
    GLint projection = -1;
    GLuint renderer_program = 0;
    GLint renderer_projection = -1;
};

FlatProgram g_flat;

constexpr const char* k_vertex_shader =
    "#version 330 core\n"
    "uniform mat4 ProjMtx;\n"
    "in vec2 Position;\n"
    "in vec4 Color;\n"
    "out vec4 Frag_Color;\n"
    "void main() { Frag_Color = Color; gl_Position = ProjMtx * vec4(Position.xy, 0, 1); }\n";

constexpr const char* k_fragment_shader =
    "#version 330 core\n"
    "in vec4 Frag_Color;\n"
    "layout (location = 0) out vec4 Out_Color;\n"
    "void main() { Out_Color = Frag_Color; }\n";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = g_flat.gl.create_shader(kind);
    if (shader == 0) return 0;
    g_flat.gl.shader_source(shader, 1, &source, nullptr);
    g_flat.gl.compile_shader(shader);
    GLint ok = GL_FALSE;
    g_flat.gl.get_shader(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    g_flat.gl.delete_shader(shader);
    return 0;
}

// Makes the program for the renderer's; false (and never again) when it cannot be made.
bool ready_for(GLuint renderer) {
    if (g_flat.program != 0 && g_flat.renderer_program == renderer) return true;
    if (g_flat.tried) return false;
    g_flat.tried = true;
    if (renderer == 0 || !g_flat.gl.load_all()) return false;
    const GLint position = g_flat.gl.get_attrib_location(renderer, "Position");
    const GLint colour = g_flat.gl.get_attrib_location(renderer, "Color");
    const GLint projection = g_flat.gl.get_uniform_location(renderer, "ProjMtx");
    if (position < 0 || colour < 0 || projection < 0) return false;

    const GLuint vs = compile(GL_VERTEX_SHADER, k_vertex_shader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, k_fragment_shader);
    const GLuint program = vs != 0 && fs != 0 ? g_flat.gl.create_program() : 0;
    if (program != 0) {
        g_flat.gl.attach_shader(program, vs);
        g_flat.gl.attach_shader(program, fs);
        g_flat.gl.bind_attrib_location(program, static_cast<GLuint>(position), "Position");
        g_flat.gl.bind_attrib_location(program, static_cast<GLuint>(colour), "Color");
        g_flat.gl.link_program(program);
    }
    if (vs != 0) g_flat.gl.delete_shader(vs);
    if (fs != 0) g_flat.gl.delete_shader(fs);
    GLint linked = GL_FALSE;
    if (program != 0) g_flat.gl.get_program(program, GL_LINK_STATUS, &linked);
    const GLint own_projection = linked == GL_TRUE ? g_flat.gl.get_uniform_location(program, "ProjMtx") : -1;
    if (own_projection < 0) {
        if (program != 0) g_flat.gl.delete_program(program);
        return false;
    }
    g_flat.program = program;
    g_flat.projection = own_projection;
    g_flat.renderer_program = renderer;
    g_flat.renderer_projection = projection;
    return true;
}

// Runs inside the renderer, just before the fill's own command. When the program cannot be
// made the renderer's state stays as it is, and the fill is drawn the renderer's way.
void switch_to_flat_fill(const ImDrawList*, const ImDrawCmd* command) {
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    if (!ready_for(static_cast<GLuint>(current))) return;
    GLfloat projection[16] = {};
    g_flat.gl.get_uniform(g_flat.renderer_program, g_flat.renderer_projection, projection);
    g_flat.gl.use_program(g_flat.program);
    g_flat.gl.uniform_matrix4(g_flat.projection, 1, GL_FALSE, projection);
    // Every pixel of an opaque square fill takes its colour whole: blending it would change
    // nothing but the cost.
    if (command->UserCallbackData != nullptr) glDisable(GL_BLEND);
}

}  // namespace

void add_flat_fill(ImDrawList* list, ImVec2 min, ImVec2 max, ImU32 colour, float rounding) {
    // A rounded fill's edge is a fringe fading to nothing, which needs blending.
    const bool opaque = ((colour >> IM_COL32_A_SHIFT) & 0xFFu) == 0xFFu && rounding <= 0.0f;
    static int opaque_tag = 0;
    list->AddCallback(switch_to_flat_fill, opaque ? &opaque_tag : nullptr);
    list->AddRectFilled(min, max, colour, rounding);
    list->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

bool flat_fill_program_ready() { return g_flat.program != 0; }

void forget_flat_fill_program() { g_flat = FlatProgram{}; }

}  // namespace korvane::ui
