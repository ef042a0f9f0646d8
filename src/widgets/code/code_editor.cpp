#include "widgets/code/code_editor.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "kvl/unicode.h"
#include "telemetry/json_text.h"
#include "ui/page_keys.h"
#include "ui/area.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/typed_text.h"
#include "widgets/code/editing.h"
#include "widgets/code/text_layout.h"

namespace korvane::widgets {
namespace {

using code::drawable;
using code::lay_out;
using code::offset_at_x;
using code::row_of;
using code::x_in_row;

constexpr float code_px = 14.0f;
constexpr float pad_x = 4.0f;
constexpr float pad_y = 2.0f;
constexpr int least_rows = 18;
constexpr std::size_t max_undo_steps = 300;
// A large document's history is shortened first by its size: each step holds a whole copy.
constexpr std::size_t max_undo_bytes = std::size_t{16} << 20;

struct Snapshot {
    std::string text;
    std::size_t cursor = 0;
    std::size_t anchor = 0;
};

enum class EditKind : std::uint8_t { Typing, Other };

struct EditorState {
    bool has_cursor = false;
    std::size_t cursor = 0;
    std::size_t anchor = 0;  // the selection's other end; equal to the cursor when none
    bool focused = false;
    bool dragging = false;
    float wanted_x = -1.0f;  // kept over Up and Down
    std::vector<Snapshot> undo;
    std::vector<Snapshot> redo;
    bool typing_run = false;
    std::size_t lit = 0;
    // The text as the editor left it last frame, to notice a change made from outside.
    std::uint64_t seen_hash = 0;
    bool seen = false;
    // Colouring cache.
    bool coloured = false;
    std::uint64_t colour_key = 0;
    std::string coloured_text;
    // Layout cache, over the coloured text.
    bool laid_out = false;
    float layout_width = 0.0f;
    float layout_px = 0.0f;
    LaidOutText layout;
    // The completion list as last drawn.
    bool popup_shown = false;
    ImRect popup;
    float popup_height = 0.0f;
};

struct TakenKey {
    int index = 0;
    float duration = 0.0f;
    float previous = 0.0f;
};

struct ContextStore {
    std::unordered_map<ImGuiID, EditorState> states;
    std::vector<TakenKey> taken;
};

std::unordered_map<ImGuiContext*, ContextStore>& stores() {
    static std::unordered_map<ImGuiContext*, ContextStore> all;
    return all;
}

// A key taken out of the frame comes back after it, still held, so holding it repeats.
void give_keys_back(ImGuiContext* context, ImGuiContextHook*) {
    auto it = stores().find(context);
    if (it == stores().end()) return;
    ImGuiIO& io = context->IO;
    for (const TakenKey& k : it->second.taken) {
        io.KeysDown[k.index] = true;
        io.KeysDownDuration[k.index] = k.duration;
        io.KeysDownDurationPrev[k.index] = k.previous;
    }
    it->second.taken.clear();
}

void forget_context(ImGuiContext* context, ImGuiContextHook*) { stores().erase(context); }

ContextStore& store() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    auto [it, fresh] = stores().try_emplace(context);
    if (fresh) {
        ImGuiContextHook end_frame;
        end_frame.Type = ImGuiContextHookType_EndFramePost;
        end_frame.Callback = give_keys_back;
        ImGui::AddContextHook(context, &end_frame);
        ImGuiContextHook shutdown;
        shutdown.Type = ImGuiContextHookType_Shutdown;
        shutdown.Callback = forget_context;
        ImGui::AddContextHook(context, &shutdown);
    }
    return it->second;
}

EditorState* find_state(ImGuiID field_id) {
    auto& states = store().states;
    auto it = states.find(field_id);
    return it == states.end() ? nullptr : &it->second;
}

std::uint64_t text_hash(std::string_view text, std::uint64_t seed) {
    std::uint64_t h = 0xcbf29ce484222325ull ^ seed;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

// Keys as a shortcut matches them: Shift and Alt may be held, Ctrl and Command may not.
int key_index(ImGuiKey key) { return ImGui::GetIO().KeyMap[key]; }

bool pressed(ImGuiKey key) {
    const int i = key_index(key);
    return i >= 0 && i < IM_ARRAYSIZE(ImGui::GetIO().KeysDown) && ImGui::IsKeyPressed(i, true);
}

bool pressed_plain(ImGuiKey key) {
    const ImGuiIO& io = ImGui::GetIO();
    return !io.KeyCtrl && !io.KeySuper && pressed(key);
}

bool pressed_with_ctrl(ImGuiKey key) { return ImGui::GetIO().KeyCtrl && pressed(key); }

void take_key(ImGuiKey key) {
    const int i = key_index(key);
    if (i < 0 || i >= IM_ARRAYSIZE(ImGui::GetIO().KeysDown)) return;
    ImGuiIO& io = ImGui::GetIO();
    if (!io.KeysDown[i]) return;
    store().taken.push_back({i, io.KeysDownDuration[i], io.KeysDownDurationPrev[i]});
    io.KeysDown[i] = false;
    io.KeysDownDuration[i] = -1.0f;
    io.KeysDownDurationPrev[i] = -1.0f;
}

float code_size() { return ui::scaled(code_px); }

void remember(EditorState& st, const std::string& text, EditKind kind) {
    if (kind == EditKind::Typing && st.typing_run) return;
    st.undo.push_back({text, st.cursor, st.anchor});
    if (st.undo.size() > max_undo_steps) st.undo.erase(st.undo.begin());
    std::size_t bytes = 0;
    for (const Snapshot& step : st.undo) bytes += step.text.size();
    std::size_t drop = 0;
    while (bytes > max_undo_bytes && drop + 1 < st.undo.size()) bytes -= st.undo[drop++].text.size();
    st.undo.erase(st.undo.begin(), st.undo.begin() + static_cast<std::ptrdiff_t>(drop));
    st.redo.clear();
    st.typing_run = kind == EditKind::Typing;
}

void collapse(EditorState& st, std::size_t at) {
    st.cursor = at;
    st.anchor = at;
    st.has_cursor = true;
}

bool has_selection(const EditorState& st) { return st.cursor != st.anchor; }

void replace_selection(EditorState& st, std::string& text, std::string_view with) {
    const std::size_t a = std::min(st.cursor, st.anchor);
    const std::size_t b = std::max(st.cursor, st.anchor);
    text.replace(a, b - a, with);
    collapse(st, a + with.size());
}

std::size_t previous_character(std::string_view text, std::size_t at) {
    return at == 0 ? 0 : code::character_boundary(text, at - 1);
}

std::size_t next_character(std::string_view text, std::size_t at) {
    return at >= text.size() ? text.size() : kvl::utf8_char_at(text, at).end;
}

bool word_character(std::string_view text, std::size_t at) {
    return at < text.size() && kvl::is_word_char(kvl::utf8_char_at(text, at).code);
}

std::size_t previous_word(std::string_view text, std::size_t at) {
    at = previous_character(text, at);
    while (at > 0 && !word_character(text, at)) at = previous_character(text, at);
    while (at > 0 && word_character(text, previous_character(text, at))) at = previous_character(text, at);
    return at;
}

std::size_t next_word(std::string_view text, std::size_t at) {
    while (at < text.size() && !word_character(text, at)) at = next_character(text, at);
    while (at < text.size() && word_character(text, at)) at = next_character(text, at);
    return at;
}

void restore(EditorState& st, std::string& text, std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    if (from.empty()) return;
    to.push_back({text, st.cursor, st.anchor});
    Snapshot s = std::move(from.back());
    from.pop_back();
    text = std::move(s.text);
    st.cursor = code::character_boundary(text, s.cursor);
    st.anchor = code::character_boundary(text, s.anchor);
    st.has_cursor = true;
    st.typing_run = false;
}

std::string normalised_paste(const char* clip) {
    std::string out;
    if (clip == nullptr) return out;
    for (const char* p = clip; *p != '\0'; ++p) {
        if (*p == '\r') {
            out += '\n';
            if (p[1] == '\n') ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// Every character typed this frame, with the ones ImGui could not hold put back.
std::string typed_characters() {
    ImGuiIO& io = ImGui::GetIO();
    std::string out;
    for (const ImWchar w : io.InputQueueCharacters) {
        char32_t c = w;
        if (c == 0xFFFD) c = ui::take_wide_character().value_or(0xFFFD);
        if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) continue;
        append_utf8(out, static_cast<std::uint32_t>(c));
    }
    io.InputQueueCharacters.resize(0);
    return out;
}

struct FieldGeometry {
    ImRect rect;
    ImVec2 origin;  // top-left of the laid-out text
    float px = 0.0f;
    ImFont* font = nullptr;
};

std::size_t hit_test(std::string_view text, const LaidOutText& layout, const FieldGeometry& g, ImVec2 at) {
    const float y = at.y - g.origin.y;
    std::size_t r = 0;
    if (y > 0.0f && g.px > 0.0f) r = std::min(static_cast<std::size_t>(y / g.px), layout.rows.size() - 1);
    return offset_at_x(text, layout.rows[r], at.x - g.origin.x, g.font, g.px);
}

// Arrows, Home/End, Page Up/Down, deleting, the clipboard, undo and typing: the field itself.
bool field_keys(EditorState& st, std::string& text, const LaidOutText& layout, const FieldGeometry& g) {
    ImGuiIO& io = ImGui::GetIO();
    const bool shift = io.KeyShift;
    const bool ctrl = io.KeyCtrl;
    bool changed = false;
    auto move = [&](std::size_t to, bool keep_x = false) {
        st.cursor = to;
        if (!shift) st.anchor = to;
        st.typing_run = false;
        if (!keep_x) st.wanted_x = -1.0f;
    };
    auto vertical = [&](long rows) {
        const std::size_t r = row_of(layout, st.cursor);
        if (st.wanted_x < 0.0f) st.wanted_x = x_in_row(text, layout.rows[r], st.cursor, g.font, g.px);
        const long last = static_cast<long>(layout.rows.size()) - 1;
        const long target = std::clamp(static_cast<long>(r) + rows, 0L, last);
        if (target == static_cast<long>(r)) {
            move(rows < 0 ? layout.rows[r].start : layout.rows[r].end, true);
            return;
        }
        move(offset_at_x(text, layout.rows[static_cast<std::size_t>(target)], st.wanted_x, g.font, g.px), true);
    };
    const float visible = ImGui::GetCurrentWindow()->InnerClipRect.GetHeight();
    const long page = std::max(1L, static_cast<long>(visible / std::max(g.px, 1.0f)) - 1);

    if (pressed(ImGuiKey_LeftArrow)) {
        if (has_selection(st) && !shift) {
            move(std::min(st.cursor, st.anchor));
        } else {
            move(ctrl ? previous_word(text, st.cursor) : previous_character(text, st.cursor));
        }
    }
    if (pressed(ImGuiKey_RightArrow)) {
        if (has_selection(st) && !shift) {
            move(std::max(st.cursor, st.anchor));
        } else {
            move(ctrl ? next_word(text, st.cursor) : next_character(text, st.cursor));
        }
    }
    if (pressed(ImGuiKey_UpArrow)) vertical(-1);
    if (pressed(ImGuiKey_DownArrow)) vertical(1);
    if (pressed(ImGuiKey_PageUp)) vertical(-page);
    if (pressed(ImGuiKey_PageDown)) vertical(page);
    if (pressed(ImGuiKey_Home)) move(ctrl ? 0 : layout.rows[row_of(layout, st.cursor)].start);
    if (pressed(ImGuiKey_End)) move(ctrl ? text.size() : layout.rows[row_of(layout, st.cursor)].end);

    auto erase = [&](bool forward) {
        if (!has_selection(st)) {
            const std::size_t other = forward ? next_character(text, st.cursor) : previous_character(text, st.cursor);
            if (other == st.cursor) return;
            st.anchor = other;
        }
        remember(st, text, EditKind::Other);
        replace_selection(st, text, "");
        changed = true;
    };
    if (pressed_plain(ImGuiKey_Backspace)) erase(false);
    if (pressed_plain(ImGuiKey_Delete)) erase(true);
    if (pressed_plain(ImGuiKey_Enter) || pressed_plain(ImGuiKey_KeyPadEnter)) {
        remember(st, text, EditKind::Other);
        replace_selection(st, text, "\n");
        changed = true;
    }
    if (pressed_with_ctrl(ImGuiKey_A)) {
        st.anchor = 0;
        st.cursor = text.size();
    }
    const std::size_t sel_a = std::min(st.cursor, st.anchor);
    const std::size_t sel_b = std::max(st.cursor, st.anchor);
    if ((pressed_with_ctrl(ImGuiKey_C) || pressed_with_ctrl(ImGuiKey_X)) && sel_b > sel_a) {
        ImGui::SetClipboardText(text.substr(sel_a, sel_b - sel_a).c_str());
        if (pressed_with_ctrl(ImGuiKey_X)) {
            remember(st, text, EditKind::Other);
            replace_selection(st, text, "");
            changed = true;
        }
    }
    if (pressed_with_ctrl(ImGuiKey_V)) {
        const std::string pasted = normalised_paste(ImGui::GetClipboardText());
        if (!pasted.empty()) {
            remember(st, text, EditKind::Other);
            replace_selection(st, text, pasted);
            changed = true;
        }
    }
    if (pressed_with_ctrl(ImGuiKey_Z) && !shift) {
        restore(st, text, st.undo, st.redo);
        changed = true;
    } else if (pressed_with_ctrl(ImGuiKey_Y) || (pressed_with_ctrl(ImGuiKey_Z) && shift)) {
        restore(st, text, st.redo, st.undo);
        changed = true;
    }
    if (!ctrl || io.KeyAlt) {
        const std::string typed = typed_characters();
        if (!typed.empty()) {
            remember(st, text, EditKind::Typing);
            replace_selection(st, text, typed);
            changed = true;
        }
    }
    return changed;
}

void paint_text(const LaidOutText& layout, std::string_view text, const FieldGeometry& g, const EditorState& st) {
    ui::Painter painter;
    const ImRect clip = ImGui::GetCurrentWindow()->ClipRect;
    const ui::Rgba8 plain = ui::look_text();
    const ui::Rgba8 selection = ui::faded(ui::look_accent(), 0.3f);
    const std::size_t sel_a = std::min(st.cursor, st.anchor);
    const std::size_t sel_b = std::max(st.cursor, st.anchor);
    std::string scratch;
    auto section = std::lower_bound(layout.sections.begin(), layout.sections.end(), std::size_t{0},
                                    [](const kvl::ColourSpan& s, std::size_t at) { return s.end <= at; });
    for (const LaidOutRow& row : layout.rows) {
        const float y = g.origin.y + row.top;
        if (y + layout.row_height < clip.Min.y) continue;
        if (y > clip.Max.y) break;
        if (st.focused && sel_b > sel_a && sel_a <= row.end && sel_b >= row.start) {
            const float x0 = x_in_row(text, row, std::max(sel_a, row.start), g.font, g.px);
            float x1 = x_in_row(text, row, std::min(sel_b, row.end), g.font, g.px);
            if (sel_b > row.end && row.ends_with_break) x1 += g.px * 0.5f;
            if (x1 > x0) {
                painter.fill_rect({ImVec2(g.origin.x + x0, y), ImVec2(g.origin.x + x1, y + layout.row_height)},
                                  selection);
            }
        }
        section = std::lower_bound(layout.sections.begin(), layout.sections.end(), row.start,
                                   [](const kvl::ColourSpan& s, std::size_t at) { return s.end <= at; });
        float x = g.origin.x;
        std::size_t at = row.start;
        auto draw = [&](std::size_t end, ui::Rgba8 colour) {
            if (end <= at) return;
            const std::string_view piece = drawable(text.substr(at, end - at), scratch);
            painter.text(ui::Face::Mono, g.px, ImVec2(x, y), colour, piece);
            x += g.font->CalcTextSizeA(g.px, FLT_MAX, 0.0f, piece.data(), piece.data() + piece.size()).x;
            at = end;
        };
        while (at < row.end) {
            if (section == layout.sections.end() || section->start >= row.end) {
                draw(row.end, plain);
                break;
            }
            if (section->start > at) draw(section->start, plain);
            draw(std::min(section->end, row.end), token_colour(section->token_class));
            if (section->end <= row.end) ++section;
        }
    }
    if (st.focused) {
        const LaidOutRow& row = layout.rows[row_of(layout, st.cursor)];
        const float x = std::round(g.origin.x + x_in_row(text, row, st.cursor, g.font, g.px));
        const float y = g.origin.y + row.top;
        painter.line(ImVec2(x, y), ImVec2(x, y + layout.row_height), ui::look_accent(), 1.0f);
    }
}

void paint_gutter(const LaidOutText& layout, const FieldGeometry& g) {
    ui::Painter painter;
    const ImRect clip = ImGui::GetCurrentWindow()->ClipRect;
    const ui::Rgba8 weak = ui::current_theme().weak_text;
    const ui::Rgba8 number_colour = ui::faded(weak, 0.75f);
    std::size_t number = 1;
    char buf[24];
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        const bool numbered = i == 0 || layout.rows[i - 1].ends_with_break;
        if (!numbered) continue;
        const float y = g.origin.y + layout.rows[i].top;
        const std::size_t shown = number++;
        if (y + layout.row_height < clip.Min.y || y > clip.Max.y) continue;
        const int n = std::snprintf(buf, sizeof buf, "%zu", shown);
        const std::string_view digits(buf, static_cast<std::size_t>(n));
        const float w = g.font->CalcTextSizeA(g.px, FLT_MAX, 0.0f, digits.data(), digits.data() + digits.size()).x;
        painter.text(ui::Face::Mono, g.px, ImVec2(g.origin.x - 10.0f - w, y), number_colour, digits);
    }
    const float x = std::round(g.origin.x - 5.0f);
    painter.line(ImVec2(x, g.rect.Min.y), ImVec2(x, g.rect.Max.y), ui::faded(weak, 0.3f), 1.0f);
}

void show_completion(EditorState& st, ImGuiID field, const FieldGeometry& g, float cursor_bottom,
                     std::span<const kvl::CompletionCandidate> candidates, std::size_t shown,
                     std::optional<std::size_t>& chosen) {
    // Under the field; by the cursor's row when the field ends out of sight (a long document):
    // under it, or over it when the display ends first.
    ImVec2 at(g.rect.Min.x, g.rect.Max.y + 2.0f);
    const float bottom = std::min(ImGui::GetCurrentWindow()->ClipRect.Max.y, ImGui::GetIO().DisplaySize.y);
    if (at.y > bottom) {
        const float height = st.popup_height > 0.0f ? st.popup_height
                                                     : static_cast<float>(shown) * 22.0f + ui::scaled(11.0f) + 16.0f;
        at.y = cursor_bottom + 2.0f;
        if (at.y + height > ImGui::GetIO().DisplaySize.y) at.y = cursor_bottom - g.px - 2.0f - height;
    }
    ImGui::SetNextWindowPos(at);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::to_imvec4(ui::look_background()));
    ImGui::PushStyleColor(ImGuiCol_Border, ui::to_imvec4(ui::look_accent()));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8.0f, 6.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));
    char name[40];
    std::snprintf(name, sizeof name, "##completion%08X", static_cast<unsigned>(field));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin(name, nullptr, flags)) {
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        completion_popup(candidates, shown, st.lit, chosen);
        st.popup = ImGui::GetCurrentWindow()->Rect();
        st.popup_height = st.popup.GetHeight();
        st.popup_shown = true;
    }
    ImGui::End();
    ImGui::PopStyleVar(4);
    ImGui::PopStyleColor(2);
}

}  // namespace

ImGuiID current_ui_id() { return ImGui::GetCurrentWindow()->IDStack.back(); }
ImGuiID editor_id_of(ImGuiID ui_id) { return ImHashStr("kvl code editor", 0, ui_id); }
ImGuiID field_id_of(ImGuiID editor_id) { return ImHashStr("text field", 0, editor_id); }

ui::Rgba8 token_colour(kvl::TokenClass c) {
    switch (c) {
        case kvl::TokenClass::Number: return ui::emphasis_colour();
        case kvl::TokenClass::Channel: return ui::look_accent();
        case kvl::TokenClass::Function: return ui::look_good();
        case kvl::TokenClass::Keyword: return ui::look_warning();
        case kvl::TokenClass::Operator: return ui::look_text();
        case kvl::TokenClass::Punctuation: {
            const ui::Rgba8 t = ui::look_text();
            auto part = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::floor(v * 0.7f + 0.5f)); };
            return {part(t.r), part(t.g), part(t.b), 179};
        }
        case kvl::TokenClass::Unknown: return ui::look_alarm();
    }
    return ui::look_text();
}

float gutter_width(std::string_view text) {
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%zu", std::max<std::size_t>(code::line_count(text), 1));
    const float px = code_size();
    ImFont* font = ui::font_for(ui::Face::Mono, px);
    return font->CalcTextSizeA(px, FLT_MAX, 0.0f, buf, buf + n).x + 14.0f;
}

const LaidOutText& kvl_highlight_layouter(ImGuiID editor_id, std::string_view text, float wrap_width) {
    EditorState& st = store().states[field_id_of(editor_id)];
    const ui::Rgba8 bg = ui::look_background();
    const std::uint64_t key = text_hash(text, (std::uint64_t{bg.r} << 16 | std::uint64_t{bg.g} << 8 | bg.b) + 1);
    if (!st.coloured || st.colour_key != key || st.coloured_text != text) {
        st.layout.sections = kvl::colour_document(text);
        st.coloured_text.assign(text);
        st.colour_key = key;
        st.coloured = true;
        st.laid_out = false;
    }
    const float px = code_size();
    if (!st.laid_out || st.layout_width != wrap_width || st.layout_px != px) {
        lay_out(st.layout, text, wrap_width, px);
        st.layout_width = wrap_width;
        st.layout_px = px;
        st.laid_out = true;
    }
    return st.layout;
}

std::optional<std::size_t> editor_cursor_offset(ImGuiID field_id, std::string_view text) {
    const EditorState* st = find_state(field_id);
    if (st == nullptr || !st->has_cursor) return std::nullopt;
    return code::character_boundary(text, st->cursor);
}

void set_editor_cursor(ImGuiID editor_id, std::string_view text, std::size_t byte_offset) {
    EditorState* st = find_state(field_id_of(editor_id));
    if (st == nullptr) return;
    collapse(*st, code::character_boundary(text, byte_offset));
}

void insert_line_at_cursor(ImGuiID ui_id, std::string& text, std::string_view line) {
    const ImGuiID editor = editor_id_of(ui_id);
    const ImGuiID field = field_id_of(editor);
    const std::size_t cursor = code::insert_line_below(text, editor_cursor_offset(field, text), line);
    set_editor_cursor(editor, text, cursor);
}

bool code_editor(std::string& text) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return false;
    const ImGuiID editor = editor_id_of(current_ui_id());
    const ImGuiID field = field_id_of(editor);
    EditorState& st = store().states[field];
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiIO& io = ImGui::GetIO();

    // A change made from outside (another build loaded, a line put in) starts a fresh history.
    if (st.seen && st.seen_hash != text_hash(text, 0)) {
        st.undo.clear();
        st.redo.clear();
        st.typing_run = false;
    }
    st.cursor = code::character_boundary(text, st.cursor);
    st.anchor = code::character_boundary(text, st.anchor);

    const std::optional<std::size_t> cursor = st.has_cursor ? std::optional(st.cursor) : std::nullopt;
    const std::vector<kvl::CompletionCandidate> candidates = kvl::completion_candidates(text, cursor);
    const std::size_t shown = std::min(candidates.size(), kvl::max_shown_candidates);
    const bool focused_at_start = st.focused;
    const std::size_t cursor_at_start = st.cursor;
    bool changed = false;
    bool take_lit = false;

    if (!candidates.empty() && focused_at_start) {
        code::ListKeys keys{pressed_plain(ImGuiKey_DownArrow), pressed_plain(ImGuiKey_UpArrow),
                            pressed_plain(ImGuiKey_Tab), pressed_plain(ImGuiKey_Escape)};
        for (const ImGuiKey k : {ImGuiKey_DownArrow, ImGuiKey_UpArrow, ImGuiKey_Tab}) {
            if (pressed_plain(k)) take_key(k);
        }
        if (keys.tab) ImGui::NavMoveRequestCancel();
        const code::ListOutcome out = code::list_keys(st.lit, shown, keys);
        st.lit = out.lit;
        take_lit = out.take;
    } else if (focused_at_start) {
        if (pressed_plain(ImGuiKey_Tab)) {
            std::string edited = text;
            const std::optional<std::size_t> moved = io.KeyShift ? code::outdent_line(edited, st.cursor)
                                                                 : code::indent_at_cursor(edited, st.cursor);
            if (moved) {
                remember(st, text, EditKind::Other);
                text = std::move(edited);
                collapse(st, *moved);
                changed = true;
            }
            take_key(ImGuiKey_Tab);
            ImGui::NavMoveRequestCancel();
        }
        for (const ImGuiKey k : {ImGuiKey_Enter, ImGuiKey_KeyPadEnter}) {
            if (!pressed_plain(k)) continue;
            remember(st, text, EditKind::Other);
            collapse(st, code::break_line(text, st.cursor));
            changed = true;
            take_key(k);
        }
    }

    // The field: the gutter's space, then the text as wide as what is left.
    const float gutter = ui::snap_32(gutter_width(text));
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float avail = std::max(ImGui::GetContentRegionAvail().x, gutter + 2.0f * pad_x + 1.0f);
    FieldGeometry geo;
    geo.px = code_size();
    geo.font = ui::font_for(ui::Face::Mono, geo.px);
    const float field_width = avail - gutter;
    const LaidOutText* layout = &kvl_highlight_layouter(editor, text, field_width - 2.0f * pad_x);
    const float rows_height = std::max(static_cast<float>(least_rows) * geo.px, layout->height);
    geo.rect = ImRect(ImVec2(start.x + gutter, start.y),
                      ImVec2(start.x + gutter + field_width, start.y + rows_height + 2.0f * pad_y));
    geo.origin = ImVec2(geo.rect.Min.x + pad_x, geo.rect.Min.y + pad_y);
    ImGui::ItemSize(ImRect(start, geo.rect.Max));
    ImGui::ItemAdd(geo.rect, field);
    const bool hovered = ImGui::ItemHoverable(geo.rect, field);
    if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_TextInput);

    const bool over_popup = st.popup_shown && st.popup.Contains(io.MousePos);
    st.popup_shown = false;
    if (io.MouseClicked[0]) {
        if (hovered) {
            const std::size_t hit = hit_test(text, *layout, geo, io.MousePos);
            st.cursor = hit;
            if (!io.KeyShift || !st.has_cursor) st.anchor = hit;
            if (io.MouseDoubleClicked[0]) {
                // The word under the pointer, selected whole.
                std::size_t a = hit;
                std::size_t b = hit;
                while (a > 0 && word_character(text, previous_character(text, a))) a = previous_character(text, a);
                while (b < text.size() && word_character(text, b)) b = next_character(text, b);
                st.anchor = a;
                st.cursor = b;
            }
            st.has_cursor = true;
            st.focused = true;
            st.dragging = !io.MouseDoubleClicked[0];
            st.wanted_x = -1.0f;
            st.typing_run = false;
            ImGui::SetActiveID(field, window);
            ImGui::FocusWindow(window);
        } else if (!over_popup) {
            st.focused = false;
        }
    }
    if (io.MouseDown[0] && g.ActiveId == field) {
        if (st.dragging) st.cursor = hit_test(text, *layout, geo, io.MousePos);
    } else {
        st.dragging = false;
        if (g.ActiveId == field) ImGui::ClearActiveID();
    }
    // Another text field took the keyboard.
    if (g.ActiveId != 0 && g.ActiveId != field && g.ActiveId == g.InputTextState.ID) st.focused = false;

    if (st.focused) {
        ui::claim_keys();
        if (pressed_plain(ImGuiKey_Escape)) {
            st.focused = false;
            st.lit = 0;
        } else if (field_keys(st, text, *layout, geo)) {
            st.lit = 0;
            changed = true;
        }
    }
    if (changed) layout = &kvl_highlight_layouter(editor, text, field_width - 2.0f * pad_x);

    // The editor has no scroll area of its own: the one around it follows the cursor.
    if (st.focused && !st.dragging && (changed || st.cursor != cursor_at_start)) {
        const LaidOutRow& row = layout->rows[row_of(*layout, st.cursor)];
        const float y = geo.origin.y + row.top;
        ImGui::ScrollToRect(window, ImRect(ImVec2(geo.origin.x, y), ImVec2(geo.origin.x + 1.0f, y + layout->row_height)),
                            ImGuiScrollFlags_KeepVisibleEdgeY);
    }
    paint_text(*layout, text, geo, st);
    paint_gutter(*layout, geo);

    if (!candidates.empty() && st.focused) {
        std::optional<std::size_t> chosen;
        const LaidOutRow& row = layout->rows[row_of(*layout, st.cursor)];
        show_completion(st, field, geo, geo.origin.y + row.top + layout->row_height, candidates, shown, chosen);
        if (!chosen && take_lit) chosen = st.lit;
        if (chosen && *chosen < shown) {
            if (const auto word = kvl::word_at_cursor(text, st.cursor)) {
                remember(st, text, EditKind::Other);
                collapse(st, code::replace_word(text, word->first, word->second, candidates[*chosen].name));
                st.lit = 0;
                changed = true;
            }
        }
    }
    st.seen_hash = text_hash(text, 0);
    st.seen = true;
    return changed;
}

}  // namespace korvane::widgets
