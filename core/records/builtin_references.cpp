#include "records/records_store.h"

namespace korvane {

// Lap times of the simulator's own cars on its own tracks, keyed by the simulator's ids as
// they are (the same car may carry a different id on another track). Never destroyed: threads
// that are never joined (the source thread, the content search) open stores while the
// process ends.
const std::vector<std::pair<std::string_view, std::int32_t>>& builtin_reference_times() {
    static const auto* rows = new std::vector<std::pair<std::string_view, std::int32_t>>{
        {"mclaren_mp412c_gt3|spa|", 136800},
        {"bmw_z4_gt3|spa|", 137200},
        {"mercedes_sls_gt3|spa|", 137500},
        {"ferrari_488_gt3|spa|", 136500},
        {"ks_nissan_gtr_gt3|spa|", 137000},
        {"ks_lamborghini_huracan_gt3|spa|", 136900},
        {"ks_porsche_911_gt3_r_2016|spa|", 136400},
        {"ks_audi_r8_lms_2016|spa|", 136600},
        {"mclaren_mp412c_gt3|monza|", 107500},
        {"bmw_z4_gt3|monza|", 108100},
        {"ks_nissan_gtr_gt3|monza|", 107800},
        {"ks_lamborghini_huracan_gt3|monza|", 107600},
        {"ks_ferrari_488_gt3|monza|", 107400},
        {"mclaren_mp412c_gt3|imola|", 102100},
        {"bmw_z4_gt3|imola|", 102400},
        {"mercedes_sls_gt3|imola|", 102600},
        {"ks_porsche_911_gt3_r_2016|imola|", 101800},
        {"mclaren_mp412c_gt3|ks_nurburgring|layout_gp", 115200},
        {"bmw_z4_gt3|ks_nurburgring|layout_gp", 115500},
        {"ks_audi_r8_lms_2016|ks_nurburgring|layout_gp", 114900},
        {"bmw_m3_gt2|imola|", 103100},
        {"ferrari_458_gt2|imola|", 102500},
        {"p4-5_2011|imola|", 103500},
        {"bmw_m3_gt2|monza|", 108500},
        {"ferrari_458_gt2|monza|", 107800},
        {"bmw_m3_gt2|spa|", 138500},
        {"lotus_exos_125_s1|imola|", 81500},
        {"lotus_exos_125_s1|monza|", 78500},
        {"lotus_exos_125_s1|spa|", 108000},
        {"ks_ferrari_f2004|monza|", 79500},
        {"ks_ferrari_f2004|spa|", 102500},
        {"ks_ferrari_f2004|imola|", 73000},
        {"ks_porsche_919_hybrid_2016|spa|", 115000},
        {"ks_porsche_919_hybrid_2016|monza|", 85000},
        {"ktm_xbow_r|magione|", 78800},
        {"ktm_xbow_r|imola|", 113500},
        {"bmw_m3_e30|magione|", 87100},
        {"bmw_m3_e30|imola|", 125000},
        {"ferrari_458|imola|", 114500},
        {"ferrari_458|monza|", 118200},
        {"ferrari_458|spa|", 155000},
        {"ks_mazda_mx5_cup|imola|", 122000},
        {"ks_mazda_mx5_cup|magione|", 84000},
        {"ks_porsche_911_gt2_rs|ks_nordschleife|tourist", 405000},
        {"ks_nissan_gtr|ks_nordschleife|tourist", 440000},
        {"bmw_m3_e30|ks_nordschleife|tourist", 510000},
        {"bmw_z4_gt3|ks_nordschleife|endurance", 495000},
        {"mclaren_mp412c_gt3|ks_nordschleife|endurance", 492000},
    };
    return *rows;
}

}  // namespace korvane
