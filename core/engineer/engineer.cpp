#include "engineer/engineer.h"

#include "engineer/brake_temperature.h"
#include "engineer/brake_wear.h"
#include "engineer/camber.h"
#include "engineer/chassis.h"
#include "engineer/driving.h"
#include "engineer/fuel.h"
#include "engineer/pass_context.h"
#include "engineer/tyre_pressure.h"
#include "engineer/tyre_temperature.h"
#include "engineer/tyre_wear.h"

namespace korvane {
namespace {

// The one instant every rule of a pass sees.
class PassInstant final : public Clock {
public:
    explicit PassInstant(time_point at) : at_(at) {}
    time_point now() const override { return at_; }

private:
    time_point at_;
};

}  // namespace

std::vector<Advice> run_engineer(EngineerState& state, const Car& car, const Session& session,
                                 const Clock& clock) {
    std::vector<Advice> advice;
    const PassInstant instant(clock.now());
    PassContext context{state, car, session, instant, advice};

    // The compound's word is searched for again only when the game names another compound.
    if (!state.compound_word || state.compound_named != session.compound) {
        state.compound_named = session.compound;
        state.compound_word = classify_compound(session.compound);
    }
    // The order of the rules decides ties after sorting.
    run_tyre_pressure_rule(context, *state.compound_word);
    advise_tyre_temperature(context);
    run_camber_rule(context);
    run_tyre_wear_rule(context);
    run_brake_wear_rule(context);
    advise_bottoming(context);
    advise_brake_temperature(context);
    advise_brake_bias(context);
    advise_aero_rake(context);
    advise_coasting(context);
    advise_balance(context);
    advise_over_rotation(context);
    advise_fuel(context);
    advise_ffb_clipping(context);

    if (advice.size() > 1) sort_advice(advice);
    return advice;
}

}  // namespace korvane
