-- The byte layout of the frame Korvane writes for this panel: little-endian,
-- no padding, texts NUL-terminated UTF-8. Made from Korvane's own layout table;
-- its tests keep the two identical, so edit the table, not this file.
local layout = {
  name = 'AcTools.CSP.Limited.QEVA.v1',
  size = 2484,
  version = 1,
  message_slots = 8,
  blocks = { telemetry = 1, engineer = 2, session = 4, timing = 8, fuel = 16 },
}

layout.struct = [[
uint32_t sequence;
uint32_t layout_version;
uint32_t blocks;
uint32_t has_reading;
uint32_t advice_count;
uint32_t message_count;
uint32_t message_severity[8];
char message_word[8][8];
char message_headline[8][128];
float speed_kmh;
int32_t rpm;
int32_t max_rpm;
int32_t gear;
float throttle;
float brake;
float clutch;
float steer_angle;
float tyre_core_temp_c[4];
float tyre_pressure_psi[4];
float tyre_wear[4];
float brake_temp_c[4];
int32_t tc_level;
int32_t abs_level;
float tc_in_action;
float abs_in_action;
float force_feedback;
uint32_t pit_limiter;
int32_t tyres_off_track;
char car_model[64];
char track[64];
char track_config[64];
char driver_name[64];
char compound[36];
int32_t session_status;
int32_t session_kind;
int32_t position;
int32_t completed_laps;
int32_t total_laps;
float session_time_left_ms;
float air_temp_c;
float road_temp_c;
float surface_grip;
uint32_t in_pit_lane;
int32_t current_lap_ms;
int32_t last_lap_ms;
int32_t best_lap_ms;
float delta_s;
int32_t current_sector;
int32_t sector_count;
int32_t last_sector_ms;
float track_position;
uint32_t lap_is_valid;
float fuel_litres;
float max_fuel_litres;
float fuel_per_lap;
float fuel_laps_left;
uint8_t reserved[832];
]]

layout.fields = {
  { name = 'sequence', type = 'u32', width = 4, count = 1, offset = 0 },
  { name = 'layout_version', type = 'u32', width = 4, count = 1, offset = 4 },
  { name = 'blocks', type = 'u32', width = 4, count = 1, offset = 8 },
  { name = 'has_reading', type = 'u32', width = 4, count = 1, offset = 12 },
  { name = 'advice_count', type = 'u32', width = 4, count = 1, offset = 16 },
  { name = 'message_count', type = 'u32', width = 4, count = 1, offset = 20 },
  { name = 'message_severity', type = 'u32', width = 4, count = 8, offset = 24 },
  { name = 'message_word', type = 'text', width = 8, count = 8, offset = 56 },
  { name = 'message_headline', type = 'text', width = 128, count = 8, offset = 120 },
  { name = 'speed_kmh', type = 'f32', width = 4, count = 1, offset = 1144 },
  { name = 'rpm', type = 'i32', width = 4, count = 1, offset = 1148 },
  { name = 'max_rpm', type = 'i32', width = 4, count = 1, offset = 1152 },
  { name = 'gear', type = 'i32', width = 4, count = 1, offset = 1156 },
  { name = 'throttle', type = 'f32', width = 4, count = 1, offset = 1160 },
  { name = 'brake', type = 'f32', width = 4, count = 1, offset = 1164 },
  { name = 'clutch', type = 'f32', width = 4, count = 1, offset = 1168 },
  { name = 'steer_angle', type = 'f32', width = 4, count = 1, offset = 1172 },
  { name = 'tyre_core_temp_c', type = 'f32', width = 4, count = 4, offset = 1176 },
  { name = 'tyre_pressure_psi', type = 'f32', width = 4, count = 4, offset = 1192 },
  { name = 'tyre_wear', type = 'f32', width = 4, count = 4, offset = 1208 },
  { name = 'brake_temp_c', type = 'f32', width = 4, count = 4, offset = 1224 },
  { name = 'tc_level', type = 'i32', width = 4, count = 1, offset = 1240 },
  { name = 'abs_level', type = 'i32', width = 4, count = 1, offset = 1244 },
  { name = 'tc_in_action', type = 'f32', width = 4, count = 1, offset = 1248 },
  { name = 'abs_in_action', type = 'f32', width = 4, count = 1, offset = 1252 },
  { name = 'force_feedback', type = 'f32', width = 4, count = 1, offset = 1256 },
  { name = 'pit_limiter', type = 'u32', width = 4, count = 1, offset = 1260 },
  { name = 'tyres_off_track', type = 'i32', width = 4, count = 1, offset = 1264 },
  { name = 'car_model', type = 'text', width = 64, count = 1, offset = 1268 },
  { name = 'track', type = 'text', width = 64, count = 1, offset = 1332 },
  { name = 'track_config', type = 'text', width = 64, count = 1, offset = 1396 },
  { name = 'driver_name', type = 'text', width = 64, count = 1, offset = 1460 },
  { name = 'compound', type = 'text', width = 36, count = 1, offset = 1524 },
  { name = 'session_status', type = 'i32', width = 4, count = 1, offset = 1560 },
  { name = 'session_kind', type = 'i32', width = 4, count = 1, offset = 1564 },
  { name = 'position', type = 'i32', width = 4, count = 1, offset = 1568 },
  { name = 'completed_laps', type = 'i32', width = 4, count = 1, offset = 1572 },
  { name = 'total_laps', type = 'i32', width = 4, count = 1, offset = 1576 },
  { name = 'session_time_left_ms', type = 'f32', width = 4, count = 1, offset = 1580 },
  { name = 'air_temp_c', type = 'f32', width = 4, count = 1, offset = 1584 },
  { name = 'road_temp_c', type = 'f32', width = 4, count = 1, offset = 1588 },
  { name = 'surface_grip', type = 'f32', width = 4, count = 1, offset = 1592 },
  { name = 'in_pit_lane', type = 'u32', width = 4, count = 1, offset = 1596 },
  { name = 'current_lap_ms', type = 'i32', width = 4, count = 1, offset = 1600 },
  { name = 'last_lap_ms', type = 'i32', width = 4, count = 1, offset = 1604 },
  { name = 'best_lap_ms', type = 'i32', width = 4, count = 1, offset = 1608 },
  { name = 'delta_s', type = 'f32', width = 4, count = 1, offset = 1612 },
  { name = 'current_sector', type = 'i32', width = 4, count = 1, offset = 1616 },
  { name = 'sector_count', type = 'i32', width = 4, count = 1, offset = 1620 },
  { name = 'last_sector_ms', type = 'i32', width = 4, count = 1, offset = 1624 },
  { name = 'track_position', type = 'f32', width = 4, count = 1, offset = 1628 },
  { name = 'lap_is_valid', type = 'u32', width = 4, count = 1, offset = 1632 },
  { name = 'fuel_litres', type = 'f32', width = 4, count = 1, offset = 1636 },
  { name = 'max_fuel_litres', type = 'f32', width = 4, count = 1, offset = 1640 },
  { name = 'fuel_per_lap', type = 'f32', width = 4, count = 1, offset = 1644 },
  { name = 'fuel_laps_left', type = 'f32', width = 4, count = 1, offset = 1648 },
  { name = 'reserved', type = 'pad', width = 1, count = 832, offset = 1652 },
}

return layout
