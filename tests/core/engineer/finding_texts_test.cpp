#include "engineer/finding_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engineer_fixture.h"

namespace korvane {
namespace {

using testing::EngineerRun;

void expect_same_finding(const Advice& got, const Advice& built, const std::string& step) {
    SCOPED_TRACE(step + ": " + built.headline);
    EXPECT_EQ(got.category, built.category);
    EXPECT_EQ(got.topic, built.topic);
    EXPECT_EQ(got.subject, built.subject);
    EXPECT_EQ(got.headline, built.headline);
    EXPECT_EQ(got.action, built.action);
    ASSERT_EQ(got.items.size(), built.items.size());
    for (std::size_t i = 0; i < got.items.size(); ++i) {
        EXPECT_EQ(got.items[i].label, built.items[i].label);
        EXPECT_EQ(got.items[i].unit, built.items[i].unit);
        EXPECT_EQ(got.items[i].value, built.items[i].value);
        EXPECT_EQ(got.items[i].target, built.items[i].target);
    }
    ASSERT_EQ(got.detail.has_value(), built.detail.has_value());
    if (got.detail) {
        EXPECT_EQ(got.detail->why, built.detail->why);
        EXPECT_EQ(got.detail->what_it_did, built.detail->what_it_did);
        EXPECT_EQ(got.detail->check_next, built.detail->check_next);
        EXPECT_EQ(got.detail->readings, built.detail->readings);
        EXPECT_EQ(got.detail->reading_weight, built.detail->reading_weight);
    }
    EXPECT_EQ(got.score, built.score);
    EXPECT_EQ(got.severity, built.severity);
}

// Reading after reading, the findings of a state that keeps its texts are those a state
// building every text afresh gives, whatever changed since the reading before: only the
// numbers, a figure as shown, the wheels, the side of the window, the words, the language
// or a unit.
TEST(FindingTexts, KeptTextsGiveTheFindingBuiltAfresh) {
    EngineerRun run;
    run.state.car_class = CarClass::Gt3;
    run.car.speed_kmh = 150.0f;
    run.car.tyre_pressure_psi = {29.0f, 27.5f, 27.5f, 27.5f};
    run.car.tyre_core_temp_c = {60.0f, 60.0f, 60.0f, 60.0f};
    run.session.compound = "Soft";

    const std::vector<std::pair<std::string, std::function<void(EngineerRun&)>>> steps{
        {"settled", [](EngineerRun&) {}},
        {"numbers move, figures as shown stay", [](EngineerRun& r) {
             r.car.tyre_pressure_psi[0] = 29.04f;
             r.car.tyre_core_temp_c = {60.2f, 60.4f, 60.1f, 60.3f};
         }},
        {"a figure as shown moves", [](EngineerRun& r) {
             r.car.tyre_pressure_psi[0] = 29.3f;
             r.car.tyre_core_temp_c = {58.0f, 58.0f, 58.0f, 58.0f};
         }},
        {"another wheel joins", [](EngineerRun& r) { r.car.tyre_pressure_psi[1] = 29.3f; }},
        {"the other side of the window", [](EngineerRun& r) {
             r.car.tyre_pressure_psi[0] = r.car.tyre_pressure_psi[1] = 25.0f;
             r.car.tyre_core_temp_c = {105.0f, 105.0f, 105.0f, 105.0f};
         }},
        {"same again", [](EngineerRun&) {}},
        {"pressures in bar", [](EngineerRun& r) { r.state.config.pressure_unit = PressureUnit::Bar; }},
        {"temperatures in Fahrenheit", [](EngineerRun& r) { r.state.config.temp_unit = TempUnit::Fahrenheit; }},
        {"in Russian", [](EngineerRun& r) { r.state.config.language = Language::Russian; }},
        {"in English again", [](EngineerRun& r) { r.state.config.language = Language::English; }},
        {"another compound", [](EngineerRun& r) { r.session.compound = "Wet"; }},
    };
    // What the live advice table hands back for reuse: findings of other kinds, with texts,
    // items and readings of their own, none of which may show through.
    Advice spare;
    spare.category = "Brakes (a category long enough to need memory of its own)";
    spare.topic = spare.subject = spare.headline = spare.action = spare.category;
    spare.items = {{"FL", "°C", 900.0f, 800.0f}, {"FR", "°C", 910.0f, 800.0f}, {"RL", "°C", 1.0f, 2.0f},
                   {"RR", "°C", 3.0f, 4.0f}, {"ALL", "mm", 5.0f, 6.0f}};
    spare.detail = AdviceDetail{spare.category, spare.category, spare.category, {1, 2, 3, 4, 5, 6}, 7};
    spare.score = 0.1f;
    spare.severity = Severity::Crit;

    run.settled();
    for (const auto& [name, change] : steps) {
        change(run);
        run.state.spare_findings.assign(3, spare);
        // Both states see the same clock, so their debounce tables agree.
        EngineerState afresh = run.state;
        afresh.finding_texts.clear();
        afresh.spare_findings.clear();
        const auto built = run_engineer(afresh, run.car, run.session, run.clock);
        const auto got = run.pass();
        ASSERT_EQ(got.size(), built.size()) << name;
        ASSERT_FALSE(got.empty()) << name;
        for (std::size_t i = 0; i < got.size(); ++i) expect_same_finding(got[i], built[i], name);
        run.clock.advance(std::chrono::milliseconds(16));
    }
}

TEST(FindingTexts, BuiltOnlyWhenWhatTheyAreMadeOfChanged) {
    std::vector<RememberedFinding> kept;
    std::vector<Advice> spares;
    int builds = 0;
    auto texts = [&builds](const FindingTextInputs& inputs) {
        ++builds;
        Advice advice;
        advice.headline = inputs.word + " " + std::to_string(static_cast<int>(inputs.figures[0]));
        return advice;
    };
    const FindingTextInputs a{Language::English, 0, "tread", wheel_list({0, 1}), true, {57.0, 75.0}};
    FindingTextInputs b = a;
    b.figures[0] = 56.0;

    EXPECT_EQ(finding_with_texts(kept, "cold", a, texts, spares).headline, "tread 57");
    EXPECT_EQ(finding_with_texts(kept, "cold", a, texts, spares).headline, "tread 57");
    EXPECT_EQ(builds, 1);
    // Another slot keeps its own texts.
    EXPECT_EQ(finding_with_texts(kept, "hot", b, texts, spares).headline, "tread 56");
    EXPECT_EQ(finding_with_texts(kept, "cold", b, texts, spares).headline, "tread 56");
    EXPECT_EQ(finding_with_texts(kept, "hot", b, texts, spares).headline, "tread 56");
    EXPECT_EQ(builds, 3);
    FindingTextInputs c = b;
    c.wheels = wheel_list({0});
    EXPECT_EQ(finding_with_texts(kept, "cold", c, texts, spares).headline, "tread 56");
    EXPECT_EQ(builds, 4);
    EXPECT_EQ(kept.size(), 2u);
}

}  // namespace
}  // namespace korvane
