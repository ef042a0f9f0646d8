#include "records/records_store.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace korvane {
namespace {

using testing::TempFolder;

std::string element(std::string_view car, std::string_view track, std::string_view config, long time,
                    std::string_view driver = "Ann", std::string_view date = "2025-06-01",
                    std::string_view source = "This session") {
    return "{\"car_id\":\"" + std::string(car) + "\",\"track_name\":\"" + std::string(track) +
           "\",\"track_config\":\"" + std::string(config) + "\",\"time_ms\":" + std::to_string(time) +
           ",\"driver_name\":\"" + std::string(driver) + "\",\"date\":\"" + std::string(date) +
           "\",\"source\":\"" + std::string(source) + "\"}";
}

Reading lap_reading(std::int32_t ms, std::string car = "bmw_z4_gt3", std::string track = "spa",
                    bool valid = true) {
    Reading r;
    r.fixed.car_model = std::move(car);
    r.fixed.track = std::move(track);
    r.fixed.driver_name = "Ann";
    r.session.last_lap_ms = ms;
    r.session.lap_is_valid = valid;
    return r;
}

struct StoreTest : ::testing::Test {
    TempFolder tmp;
    std::filesystem::path file = tmp.path() / "data" / "records.json";
    RecordsStore open() { return open_records_store(file); }
    void write(std::string_view text) { testing::write_file(file, text); }
};

TEST(RecordKey, JoinsWithBarsAndKeepsCase) {
    EXPECT_EQ(record_key("mclaren_mp412c_gt3", "spa", ""), "mclaren_mp412c_gt3|spa|");
    EXPECT_EQ(record_key("a", "b", "layout_gp"), "a|b|layout_gp");
    EXPECT_NE(record_key("a", "Spa", ""), record_key("a", "spa", ""));
}

TEST(BuiltinReferences, FortyEightRowsWithTheirLayouts) {
    const auto& rows = builtin_reference_times();
    ASSERT_EQ(rows.size(), 48u);
    EXPECT_EQ(rows.front().first, "mclaren_mp412c_gt3|spa|");
    EXPECT_EQ(rows.back().second, 492000);
    RecordsStore store = open_records_store(TempFolder().path() / "none.json");
    EXPECT_EQ(store.references.size(), 48u);
    EXPECT_EQ(store.references.at("ks_audi_r8_lms_2016|ks_nurburgring|layout_gp"), 114900);
    EXPECT_FALSE(store.references.contains("ks_audi_r8_lms_2016|ks_nurburgring|"));
}

TEST_F(StoreTest, NoFileOpensEmptyAndTheFirstLapCreatesFolderAndFile) {
    RecordsStore store = open();
    EXPECT_TRUE(store.records.empty());
    offer_lap_record(store, lap_reading(137000), false);
    ASSERT_TRUE(std::filesystem::exists(file));
    RecordsStore again = open();
    ASSERT_EQ(again.records.size(), 1u);
    const TrackRecord& r = again.records.at("bmw_z4_gt3|spa|");
    EXPECT_EQ(r.time_ms, 137000);
    EXPECT_EQ(r.driver_name, "Ann");
    EXPECT_EQ(r.source, "This session");
    EXPECT_EQ(r.date, today_date_text());
}

TEST_F(StoreTest, FileContentsDecideWhatLoads) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t loaded;
    };
    const std::string two = "[" + element("a", "spa", "", 90000) + "," + element("b", "spa", "", 91000) + "]";
    std::string without_source = element("b", "spa", "", 91000);
    without_source.erase(without_source.find(",\"source\""));
    without_source += "}";
    const Case cases[] = {
        {"two objects", two, 2},
        {"array form", R"([["a","spa","",90000,"Ann","2025-06-01","x"]])", 1},
        {"array form one value short", R"([["a","spa","",90000,"Ann","2025-06-01"]])", 0},
        {"second lacks source", "[" + element("a", "spa", "", 90000) + "," + without_source + "]", 0},
        {"unknown member skipped", R"([{"car_id":"a","track_name":"t","track_config":"","time_ms":20000,)"
                                   R"("driver_name":"","date":"","source":"","extra":[1,2]}])", 1},
        {"skipped: zero, negative, no car, no track",
         "[" + element("a", "spa", "", 0) + "," + element("b", "spa", "", -5) + "," + element("", "spa", "", 90000) +
             "," + element("c", "", "", 90000) + "," + element("d", "spa", "", 90000) + "]",
         1},
        {"trailing text", two + " x", 0},
        {"not an array", element("a", "spa", "", 90000), 0},
        {"bad JSON", "[{", 0},
        {"not UTF-8", "[" + element("a\xff", "spa", "", 90000) + "]", 0},
        {"time as a fraction", R"([["a","spa","",90000.5,"Ann","2025-06-01","x"]])", 0},
    };
    for (const Case& c : cases) {
        write(c.text);
        EXPECT_EQ(open().records.size(), c.loaded) << c.name;
    }
}

TEST_F(StoreTest, ALaterDuplicateWinsEvenWhenSlower) {
    write("[" + element("a", "spa", "", 90000, "first") + "," + element("a", "spa", "", 95000, "second") + "]");
    RecordsStore store = open();
    ASSERT_EQ(store.records.size(), 1u);
    EXPECT_EQ(store.records.at("a|spa|").driver_name, "second");
}

TEST_F(StoreTest, SizeBoundaryIsExactlyTenMebibytes) {
    const std::string one = "[" + element("a", "spa", "", 90000) + "]";
    for (std::uintmax_t size : {k_records_max_bytes, k_records_max_bytes + 1}) {
        std::string text = one;
        text.append(static_cast<std::size_t>(size) - text.size(), ' ');
        write(text);
        ASSERT_EQ(std::filesystem::file_size(file), size);
        EXPECT_EQ(open().records.size(), size == k_records_max_bytes ? 1u : 0u) << size;
    }
    EXPECT_EQ(read_records_file(file).error, "Record file too large: 10485761 bytes (max 10MB)");
}

TEST_F(StoreTest, AFailedReloadKeepsWhatWasLoaded) {
    write("[" + element("a", "spa", "", 90000) + "]");
    RecordsStore store = open();
    write("[nonsense");
    load_records(store);
    EXPECT_EQ(store.records.size(), 1u);
    std::filesystem::remove(file);
    load_records(store);
    EXPECT_TRUE(store.records.empty());
}

TEST_F(StoreTest, WhichLapsAreKept) {
    struct Case {
        const char* name;
        Reading reading;
        bool demo;
        bool kept;
    };
    const Case cases[] = {
        {"9,999 ms", lap_reading(9999), false, false},
        {"10,000 ms", lap_reading(10000), false, true},
        {"demo", lap_reading(90000), true, false},
        {"invalid", lap_reading(90000, "bmw_z4_gt3", "spa", false), false, false},
        {"no time", lap_reading(0), false, false},
        {"no car", lap_reading(90000, "", "spa"), false, false},
        {"no track", lap_reading(90000, "bmw_z4_gt3", ""), false, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file);
        RecordsStore store = open();
        offer_lap_record(store, c.reading, c.demo);
        EXPECT_EQ(store.records.size(), c.kept ? 1u : 0u) << c.name;
        EXPECT_EQ(std::filesystem::exists(file), c.kept) << c.name;
    }
}

TEST_F(StoreTest, ATieKeepsTheStoredRecordAndOneMillisecondFasterReplacesIt) {
    write("[" + element("bmw_z4_gt3", "spa", "", 137000, "Old", "2024-01-01", "imported") + "]");
    RecordsStore store = open();
    const std::string before = testing::read_file(file);
    offer_lap_record(store, lap_reading(137000), false);
    EXPECT_EQ(store.records.at("bmw_z4_gt3|spa|").driver_name, "Old");
    EXPECT_EQ(testing::read_file(file), before);  // nothing written

    offer_lap_record(store, lap_reading(136999), false);
    const RecordsStore reopened = open();
    const TrackRecord& r = reopened.records.at("bmw_z4_gt3|spa|");
    EXPECT_EQ(r.time_ms, 136999);
    EXPECT_EQ(r.driver_name, "Ann");
    EXPECT_EQ(r.date, today_date_text());
    EXPECT_EQ(r.source, "This session");
}

TEST_F(StoreTest, LookUpsAreExactAboutTheLayout) {
    Reading r = lap_reading(115000, "bmw_z4_gt3", "ks_nurburgring");
    r.fixed.track_config = "layout_gp";
    RecordsStore store = open();
    offer_lap_record(store, r, false);
    EXPECT_TRUE(store.records.contains("bmw_z4_gt3|ks_nurburgring|layout_gp"));
    EXPECT_FALSE(store.records.contains("bmw_z4_gt3|ks_nurburgring|"));
}

TEST_F(StoreTest, AnUnreadableFileIsKeptAsBakBeforeTheNewOneIsWritten) {
    const std::string old_bytes = "[" + element("a", "spa", "", 90000) + "] trailing";
    write(old_bytes);
    RecordsStore store = open();
    EXPECT_TRUE(store.records.empty());
    offer_lap_record(store, lap_reading(137000), false);
    std::filesystem::path bak = file;
    bak += ".bak";
    EXPECT_EQ(testing::read_file(bak), old_bytes);
    EXPECT_EQ(open().records.size(), 1u);
}

TEST_F(StoreTest, AnOversizedFileIsKeptAsBakToo) {
    std::string text = "[" + element("a", "spa", "", 90000) + "]";
    text.append(static_cast<std::size_t>(k_records_max_bytes) + 1 - text.size(), ' ');
    write(text);
    RecordsStore store = open();
    offer_lap_record(store, lap_reading(137000), false);
    std::filesystem::path bak = file;
    bak += ".bak";
    EXPECT_EQ(std::filesystem::file_size(bak), k_records_max_bytes + 1);
    EXPECT_EQ(open().records.size(), 1u);
}

TEST_F(StoreTest, ASaveKeepsWhatAnotherWriterAddedAndTheFasterOfBoth) {
    RecordsStore mine = open();
    RecordsStore theirs = open();
    offer_lap_record(theirs, lap_reading(90000, "car_a", "monza"), false);  // only theirs
    offer_lap_record(theirs, lap_reading(100000, "car_b", "monza"), false);  // faster than mine below
    offer_lap_record(theirs, lap_reading(120000, "car_c", "monza"), false);  // slower than mine below
    offer_lap_record(mine, lap_reading(101000, "car_b", "monza"), false);
    offer_lap_record(mine, lap_reading(119000, "car_c", "monza"), false);

    const RecordsStore read = open();
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records.at("car_a|monza|").time_ms, 90000);
    EXPECT_EQ(read.records.at("car_b|monza|").time_ms, 100000);
    EXPECT_EQ(read.records.at("car_c|monza|").time_ms, 119000);
}

TEST_F(StoreTest, AFolderInPlaceOfTheFileKeepsTheRecordInMemory) {
    std::filesystem::create_directories(file);
    RecordsStore store = open();
    offer_lap_record(store, lap_reading(137000), false);
    EXPECT_EQ(store.records.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(RecordsJson, WritesTwoSpaceIndentedObjectsThatReadBack) {
    RecordMap records;
    records.emplace("a|spa|", TrackRecord{"a", "spa", "", 90000, "Ann", "2025-06-01", "This session"});
    records.emplace("b|nur|gp", TrackRecord{"b", "nur", "gp", 95000, "Bo", "2025-06-02", "x"});
    const std::string text = records_json(records);
    EXPECT_NE(text.find("\n  {\n    \"car_id\": \"a\""), std::string::npos) << text;
    EXPECT_EQ(parse_records_text(text).records, records);
    EXPECT_EQ(records_json({}), "[]");
}

}  // namespace
}  // namespace korvane
