#include "widgets/advice_card.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/language.h"
#include "engineer/units.h"
#include "i18n/translate.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/button.h"

namespace korvane::widgets {
namespace {

std::string_view by_score(float score) {
    if (score >= 0.9f) return confidence_high;
    if (score >= 0.7f) return confidence_medium;
    return confidence_low;
}

// One line at least as tall as an interactive line, its texts centred in it.
void line_of(std::string_view left, const ui::TextStyle& ls, std::string_view right, const ui::TextStyle& rs) {
    ImVec2 pos = ImGui::GetCursorScreenPos();
    float avail = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    float spacing = ImGui::GetStyle().ItemSpacing.x;
    ImVec2 lsz = ui::text_size(left, ls);
    ImVec2 rsz = ui::text_size(right, rs);
    float min_h = ImGui::GetFrameHeight();
    float h = std::max({min_h, lsz.y, rsz.y});
    ui::paint_text(ImVec2(pos.x, pos.y + (h - lsz.y) * 0.5f), left, ls);
    float used = h;
    if (lsz.x + spacing + rsz.x <= avail || left.empty()) {
        float x = left.empty() ? pos.x : pos.x + lsz.x + spacing;
        ui::paint_text(ImVec2(x, pos.y + (h - rsz.y) * 0.5f), right, rs);
    } else {
        // Too wide for one line: the numbers wrap under the label.
        float h2 = std::max(min_h, rsz.y);
        ui::paint_text(ImVec2(pos.x, pos.y + h + (h2 - rsz.y) * 0.5f), right, rs);
        used += h2;
    }
    ImGui::ItemSize(ImVec2(avail, used), 0.0f);
    ImGui::ItemAdd(ImRect(pos, ImVec2(pos.x + avail, pos.y + used)), 0);
}

}  // namespace

std::string_view confidence_word(const Advice& finding) {
    if (!finding.detail || finding.detail->readings.empty()) return by_score(finding.score);
    const AdviceDetail& d = *finding.detail;
    std::size_t n = d.readings.size();
    std::size_t m = d.reading_weight >= 30 ? 2 * n : n;
    if (n == 1 || m < 3) return confidence_low;
    float sum = 0.0f;
    for (float r : d.readings) sum += r;
    float mean = sum / static_cast<float>(n);
    if (!(std::fabs(mean) > std::numeric_limits<float>::epsilon())) return confidence_low;
    float squares = 0.0f;
    for (float r : d.readings) squares += (r - mean) * (r - mean);
    float spread = std::sqrt(squares / static_cast<float>(n)) / std::fabs(mean);
    if (m != 3 && spread <= 0.25f) return confidence_high;
    if (spread <= 0.5f) return confidence_medium;
    return confidence_low;
}

std::string advice_item_value_text(const AdviceItem& item) {
    // The digits of the finding's own texts, so an item's target reads as the headline's.
    return item_number_text(item.value, item.unit) + " → " + item_number_text(item.target, item.unit);
}

std::string seen_text(std::size_t readings) {
    if (readings == 0) return {};
    if (readings == 1) return translate_fill("from one {0}", Language::English, {"reading"});
    std::string n = fmt::format("{}", readings);
    return translate_fill("across {0} {1}s", Language::English, {n, "reading"});
}

std::string section_heading_text(std::string_view heading) {
    std::size_t chars = character_count(heading);
    std::string out(chars < 14 ? 14 - chars : 0, ' ');
    out += heading;
    out += "  ";
    return out;
}

void advice_item_line(const AdviceItem& item) {
    line_of(item.label, ui::normal_style(11.0f), advice_item_value_text(item),
            ui::coloured_style(11.0f, ui::look_accent()));
}

void card_section_line(std::string_view heading, std::string_view text) {
    if (text.empty()) return;
    // The padded headings are set in the monospace face so their columns line up.
    ui::TextStyle hs{ui::scaled(11.0f), ui::faded(ui::look_accent(), 0.75f), ui::Face::Mono};
    std::string head = section_heading_text(heading);
    ImVec2 pos = ImGui::GetCursorScreenPos();
    ImVec2 hsz = ui::text_size(head, hs);
    ui::paint_text(pos, head, hs);
    ImGui::ItemSize(hsz, 0.0f);
    ImGui::ItemAdd(ImRect(pos, ImVec2(pos.x + hsz.x, pos.y + hsz.y)), 0);
    ImGui::SameLine(0.0f, 0.0f);
    // The text wraps in the room beside the heading.
    ImGui::BeginGroup();
    ui::label(text, ui::normal_style(11.0f));
    ImGui::EndGroup();
}

void advice_card(const Advice& finding, ui::Rgba8 row_colour, float appear, bool show_details) {
    ImGui::BeginGroup();
    ui::label(finding.headline, ui::coloured_style(14.0f, ui::faded(ui::loudest_text(), appear)));
    std::string action = "»  ";
    action += finding.action;
    ui::label(action, ui::coloured_style(14.0f, ui::faded(row_colour, 0.9f * appear)));
    advice_card_rest(finding, show_details);
    ImGui::EndGroup();
}

void advice_card_rest(const Advice& finding, bool show_details) {
    for (const AdviceItem& item : finding.items) advice_item_line(item);
    ui::label(confidence_word(finding), ui::weak_style(11.0f));
    if (show_details && finding.detail) {
        const AdviceDetail& d = *finding.detail;
        ui::add_space(4.0f);
        card_section_line("WHY", d.why);
        card_section_line("WHAT IT DID", d.what_it_did);
        card_section_line("CHECK NEXT LAP", d.check_next);
        if (!d.readings.empty()) card_section_line("SEEN", seen_text(d.readings.size()));
    }
}

}  // namespace korvane::widgets
