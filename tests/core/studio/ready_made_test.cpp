#include <gtest/gtest.h>

#include <fmt/format.h>

#include "modules/module_files.h"
#include "studio/ready_made.h"
#include "support/scratch_data_folder.h"

namespace korvane::studio {
namespace {

using korvane::testing::write_file;

TEST(ChannelsFile, ItsForms) {
    const std::vector<Saved> one{{"Grip", "g", "hypot(lat_g, lon_g)"}};
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::vector<Saved>> lines;  // none: not read
    };
    const Case cases[] = {
        {"keyed", R"j({"channels": [{"name": "Grip", "unit": "g", "formula": "hypot(lat_g, lon_g)"}], "other": 1})j", one},
        {"keyed, in array form", R"j({"channels": [["Grip", "g", "hypot(lat_g, lon_g)"]]})j", one},
        {"an array whose first element is the list", R"j([[{"name": "Grip", "unit": "g", "formula": "hypot(lat_g, lon_g)"}]])j", one},
        {"an empty array", " [] ", std::vector<Saved>{}},
        {"keyed, empty", R"j({"channels": []})j", std::vector<Saved>{}},
        {"no key", R"j({"other": []})j", std::vector<Saved>{}},
        {"trailing text", R"j({"channels": []} x)j", std::nullopt},
        {"two keys", R"j({"channels": [], "channels": []})j", std::nullopt},
        {"a number", "12", std::nullopt},
        {"a channel short of a field", R"j({"channels": [{"name": "Grip", "formula": "1"}]})j", std::nullopt},
        {"not JSON", "channels", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = read_channels_file(c.text);
        ASSERT_EQ(read.has_value(), c.lines.has_value()) << c.name;
        if (read) {
            EXPECT_EQ(*read, *c.lines) << c.name;
        }
    }
    EXPECT_EQ(ready_made_line({"Revs used", "%", "rpm / 8000 * 100"}), "Revs used (%) = rpm / 8000 * 100");
    EXPECT_EQ(ready_made_line({"On the brakes", "", "if brake > 0.05 then 1 else 0"}),
              "On the brakes = if brake > 0.05 then 1 else 0");
}

class ReadyMadeFiles : public korvane::testing::ScratchDataFolder {};

TEST_F(ReadyMadeFiles, ReadAgainWhenAFileChanges) {
    const ReadyMade* lines = &ready_made_lines();
    ASSERT_EQ(lines->yours.size(), 3u) << "no channels.json: the examples";
    EXPECT_EQ(lines->yours[1].name, "Revs used");
    EXPECT_FALSE(lines->pack_present);

    write_file(data() / "channels.json", R"j({"channels": []})j");
    lines = &ready_made_lines();
    EXPECT_TRUE(lines->yours.empty()) << "shown at once, with no counter move";

    write_file(data() / "channels.json", std::string(max_ready_made_bytes + 1, ' ') + "[]");
    EXPECT_EQ(ready_made_lines().yours.size(), 3u) << "too large to be read";

    std::string channels = "[";
    for (int i = 0; i < 9; ++i) {
        if (i > 0) channels += ", ";
        channels += fmt::format(R"j({{"name": "C{}", "unit": "", "formula": "{}"}})j", i, i < 2 ? "later_fn(speed)" : "speed");
    }
    channels += "]";
    write_file(pack_path("tyres"), fmt::format(R"j({{"id": "tyres", "name": "Tyres", "version": "1", "about": "", "channels": {}}})j", channels));
    ASSERT_TRUE(read_pack_file("tyres")) << "a valid pack";
    lines = &ready_made_lines();
    EXPECT_TRUE(lines->pack_present);
    EXPECT_EQ(lines->pack_lines.size(), 7u);
    EXPECT_EQ(lines->left_out, 2u);
    EXPECT_EQ(lines->pack_lines[0].name, "C2");
}

}  // namespace
}  // namespace korvane::studio
