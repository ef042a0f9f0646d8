#include "page_writer.h"

namespace korvane::testing {

PageWriter ac_physics_page(int step, std::size_t size) {
    PageWriter p(size);
    p.i32(0, 1000 + step)                       // packetId
        .f32(4, 0.75F)                          // gas
        .f32(8, 0.125F)                         // brake
        .f32(12, 41.5F)                         // fuel
        .i32(16, 4)                             // gear: third
        .i32(20, 6500 + step)                   // rpms
        .f32(24, -0.25F)                        // steerAngle
        .f32(28, 180.5F + static_cast<float>(step))  // speedKmh
        .f32s(32, {9, 9, 9})                    // velocity (not read)
        .f32s(44, {1.5F, 0.98F, -0.5F})         // accG
        .f32s(56, {0.01F, 0.02F, 0.03F, 0.04F})      // wheelSlip
        .f32s(72, {3000, 3100, 3200, 3300})          // wheelLoad
        .f32s(88, {27.1F, 27.2F, 26.3F, 26.4F})      // wheelsPressure
        .f32s(104, {7, 7, 7, 7})                      // wheelAngularSpeed (not read)
        .f32s(120, {98.5F, 98.4F, 99.1F, 99.0F})     // tyreWear
        .f32s(136, {8, 8, 8, 8})                      // tyreDirtyLevel (not read)
        .f32s(152, {85, 86, 80, 81})                  // tyreCoreTemperature
        .f32s(168, {-0.05F, -0.04F, -0.03F, -0.02F}) // camberRAD
        .f32s(184, {0.051F, 0.052F, 0.061F, 0.062F}) // suspensionTravel
        .f32(204, 0.2F)                          // tc
        .f32s(224, {1, 2, 3, 4, 5})              // carDamage
        .i32(244, 2)                             // numberOfTyresOut
        .i32(248, 1)                             // pitLimiterOn
        .f32(252, 0.3F)                          // abs
        .f32s(268, {0.045F, 0.065F})             // rideHeight
        .f32(288, 22.5F)                         // airTemp
        .f32(292, 31.5F)                         // roadTemp
        .f32(308, 1.05F)                         // finalFF
        .f32(312, -0.35F)                        // performanceMeter
        .f32s(348, {450, 460, 300, 310})         // brakeTemp
        .f32(364, 0.9F)                          // clutch
        .f32s(368, {90, 91, 84, 85})             // tyreTempI
        .f32s(384, {88, 89, 82, 83})             // tyreTempM
        .f32s(400, {86, 87, 80, 81})             // tyreTempO
        .f32(564, 0.58F);                        // brakeBias
    return p;
}

PageWriter ac_graphics_page(int step, std::size_t size) {
    PageWriter g(size);
    g.i32(0, 500 + step)                      // packetId
        .i32(4, 2)                            // status LIVE
        .i32(8, 2)                            // session RACE
        .wide(12, 15, u"1:23.456")            // currentTime (not read)
        .i32(132, 7 + step)                   // completedLaps
        .i32(136, 3)                          // position
        .i32(140, 45678)                      // iCurrentTime
        .i32(144, 92456)                      // iLastTime
        .i32(148, 91234)                      // iBestTime
        .f32(152, 600000)                     // sessionTimeLeft
        .f32(156, 12345.5F)                   // distanceTraveled
        .i32(164, 1)                          // currentSectorIndex
        .i32(168, 30123)                      // lastSectorTime
        .i32(172, 20)                         // numberOfLaps
        .wide(176, 33, u"Semislicks (SM)")    // tyreCompound
        .f32(248, 0.4375F)                    // normalizedCarPosition
        .f32s(252, {-120.5F, 4.25F, 310.75F}) // carCoordinates
        .i32(276, 0)                          // isInPitLane
        .f32(280, 0.98F)                      // surfaceGrip
        .f32(288, 12.5F)                      // windSpeed
        .f32(292, 270);                       // windDirection
    return g;
}

PageWriter ac_static_page(std::u16string_view version, std::size_t size) {
    PageWriter s(size);
    s.wide(0, 15, version)                    // smVersion
        .wide(30, 15, u"1.16.4")              // acVersion
        .wide(68, 33, u"ks_mazda_mx5_cup")    // carModel
        .wide(134, 33, u"magione")            // track
        .wide(200, 33, u"Jürgen")             // playerName
        .wide(266, 33, u"Rossi")              // playerSurname
        .wide(332, 33, u"JR")                 // playerNick
        .i32(400, 3)                          // sectorCount
        .i32(412, 7500)                       // maxRpm
        .f32(416, 45)                         // maxFuel
        .f32(520, 3400.5F)                    // trackSPlineLength
        .wide(524, 33, u"layout_gp")          // trackConfiguration
        .wide(604, 33, u"red");               // carSkin
    return s;
}

PageWriter acc_physics_page(std::size_t size) {
    PageWriter p = ac_physics_page(0, size);
    p.i32(0, 77)
        .f32(204, 0.6F)                              // tc: intervening
        .f32(252, 0.1F)                              // abs: intervening
        .f32s(740, {28.5F, 28.0F, 27.5F, 27.0F})     // padLife
        .f32s(756, {32.5F, 32.0F, 31.5F, 31.0F});    // discLife
    return p;
}

PageWriter acc_graphics_page(std::size_t size) {
    PageWriter g(size);
    g.i32(0, 88)
        .i32(4, 3)                              // status PAUSE
        .i32(8, 7)                              // session HOTSTINT
        .i32(132, 12)                           // completedLaps
        .i32(136, 5)                            // position
        .i32(140, 30500)
        .i32(144, 101250)
        .i32(148, 100999)
        .f32(152, 1800000)
        .f32(156, 54321)
        .i32(164, 2)
        .i32(168, 33000)
        .i32(172, 12)                           // numberOfLaps (a copy of the laps done)
        .wide(176, 33, u"DHE2020")
        .f32(248, 0.875F)
        .i32(252, 3)                            // activeCars
        .f32s(256 + 0 * 12, {1, 2, 3})          // car rows
        .f32s(256 + 1 * 12, {4, 5, 6})
        .f32s(256 + 2 * 12, {70.5F, -1.5F, 8.25F})
        .i32(976 + 0 * 4, 11)                   // carID
        .i32(976 + 1 * 4, 12)
        .i32(976 + 2 * 4, 1001)
        .i32(1216, 1001)                        // playerCarID
        .i32(1236, 1)                           // isInPitLane
        .f32(1240, 0.96F)                       // surfaceGrip
        .f32(1248, 5.0F)                        // windSpeed m/s
        .f32(1252, 3.14159265F)                 // windDirection rad
        .i32(1268, 4)                           // TC
        .i32(1272, 2)                           // TCCut
        .i32(1276, 1)                           // EngineMap
        .i32(1280, 3)                           // ABS
        .f32(1284, 2.75F)                       // fuelXLap
        .i32(1360, -1250)                       // iDeltaLapTime
        .i32(1408, 0);                          // isValidLap
    return g;
}

PageWriter acc_static_page(std::u16string_view version, std::size_t size) {
    PageWriter s = ac_static_page(version, size);
    s.wide(68, 33, u"porsche_991ii_gt3_r")
        .wide(134, 33, u"monza")
        .wide(200, 33, u"Ana")
        .wide(266, 33, u"")
        .f32(520, 5793)                         // trackSPlineLength: not used by ACC
        .wide(524, 33, u"junk")                 // trackConfiguration: not used by ACC
        .wide(688, 33, u"DHE2020")              // dryTyresName
        .wide(754, 33, u"WH");                  // wetTyresName
    return s;
}

}  // namespace korvane::testing
