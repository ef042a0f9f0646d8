#pragma once

// The advice card: the column beside an advice row's marker. Headline, "»  action", one line
// per item, how sure the engineer is, and (on request) the explanation under WHY, WHAT IT
// DID, CHECK NEXT LAP and SEEN. The headings, confidence words and SEEN text are English
// whatever the language; the finding's own texts arrive translated.
//
//   widgets::advice_card(finding, row_colour, appear, show_details);

#include <string>
#include <string_view>

#include "engineer/advice.h"
#include "ui/colour.h"

namespace korvane::widgets {

inline constexpr std::string_view confidence_high = "high confidence";
inline constexpr std::string_view confidence_medium = "medium confidence";
inline constexpr std::string_view confidence_low = "low — it is watching, not deciding";

std::string_view confidence_word(const Advice& finding);

// "27.10 psi → 27.50 psi".
std::string advice_item_value_text(const AdviceItem& item);
// "from one reading", "across 3 readings"; empty for none.
std::string seen_text(std::size_t readings);
// The heading padded on the left to 14 characters, then two blanks.
std::string section_heading_text(std::string_view heading);

void advice_item_line(const AdviceItem& item);
void card_section_line(std::string_view heading, std::string_view text);
void advice_card(const Advice& finding, ui::Rgba8 row_colour, float appear, bool show_details);
// What the card shows under its headline and action: the items, the confidence and the details.
void advice_card_rest(const Advice& finding, bool show_details);

}  // namespace korvane::widgets
