#include "engineer/engineer_state.h"

namespace korvane {

EngineerState make_engineer_state(const AppConfig& config) {
    EngineerState state;
    state.config = config;
    return state;
}

}  // namespace korvane
