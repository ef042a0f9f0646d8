#include "screens/guide/guide_chapters.h"

#include <algorithm>
#include <array>

#include "modules/installed.h"

namespace korvane {

namespace {

using K = GuideKind;

constexpr GuideBlock title(std::string_view t) { return {K::Title, t}; }
constexpr GuideBlock heading(std::string_view t) { return {K::Heading, t}; }
constexpr GuideBlock para(std::string_view t) { return {K::Paragraph, t}; }
constexpr GuideBlock code(std::string_view t) { return {K::Code, t}; }
constexpr GuideBlock alarm_code(std::string_view t) { return {K::AlarmCode, t}; }
constexpr GuideBlock tip(std::string_view t) { return {K::Tip, t}; }
constexpr GuideBlock caution(std::string_view t) { return {K::Caution, t}; }
constexpr GuideBlock problem(std::string_view t) { return {K::Problem, t}; }
constexpr GuideBlock fix(std::string_view t) { return {K::Fix, t}; }
constexpr GuideBlock equation(std::string_view t) { return {K::Equation, t}; }
constexpr GuideBlock gap() { return {K::Gap, {}}; }

constexpr std::array philosophy{
    title("1. THE PHILOSOPHY OF SPEED (BEYOND BASICS)"),
    para("Fast laps are not found by bravery. The simulator is a physics integrator: it adds up the forces at "
         "the four tyres, step after step, and a lap time is the sum of what those steps allowed."),
    heading("THE 333HZ REALITY"),
    para("Assetto Corsa steps its physics about 333 times a second and publishes its pages about sixty times a "
         "second. This program reads them every 16 ms unless SETTINGS › SYSTEM says otherwise, so every trace "
         "you see is a sample of the car, not every step of it."),
    para("Every input lands in that loop. A sudden one puts a spike into the tyre load that the next steps have "
         "to absorb; a smooth one lets the tyre stay near its peak."),
    gap(),
    heading("THE FRICTION CIRCLE (GG DIAGRAM)"),
    para("A tyre has one budget of grip. Spend it on braking, on cornering or on a blend of both, but the total "
         "never passes the edge of the circle."),
    code("              BRAKING"),
    code("             .-'''''-."),
    code("     LEFT   (    +    )   RIGHT"),
    code("             '-.....-'"),
    code("             THROTTLE"),
    para("Trail braking walks around the edge: as the brake comes off, steering goes on, so the total stays near "
         "the limit all the way to the apex."),
    tip("On a lap trace, a driver who blends well shows the brake falling while the cornering load rises, with "
        "no dead gap between the two."),
};

constexpr std::array braking{
    title("2. ADVANCED BRAKING PHYSICS & TRAIL BRAKING"),
    para("Braking is where most lap time hides, and the brake trace says more about a driver than any other line."),
    heading("THE 'SHARK FIN' TRACE"),
    para("A good stop reaches its peak pressure at once, while the weight is thrown onto the front tyres, then "
         "bleeds the pressure away as the speed and the load fall."),
    code("  100% |#"),
    code("       |###"),
    code("       |######___"),
    code("       +--------------> distance"),
    heading("WHY THE RECTANGLE IS SLOW"),
    para("Holding full pressure all the way to the turn-in point and then dropping it in one go draws a rectangle:"),
    alarm_code("  100% |#########"),
    alarm_code("       |#########"),
    alarm_code("       +---------+----> distance"),
    para("When the brake is dropped at once, the load leaves the front tyres at once. They lose grip just as you "
         "ask them to turn, and the car understeers wide."),
    tip("Lay your lap over a faster one in ANALYSIS and compare where the brake starts to fall, not only where "
        "it starts."),
};

constexpr std::array traction{
    title("3. TRACTION, DIFFERENTIALS & YAW"),
    para("A car turns because its tyres let it rotate, and the differential decides how freely the two driven "
         "wheels may turn at different speeds."),
    heading("DIFFERENTIAL TUNING (THE DARK ART)"),
    para("An open differential lets the inside wheel spin away; a locked one makes both wheels turn together and "
         "pushes the car straight on. The setting is how much locking lies between the two."),
    para("Most cars set the locking under power apart from the locking off the throttle."),
    gap(),
    heading("POWER LOCK (ACCELERATION)"),
    para("More power lock puts the drive through both wheels out of slow corners, but a locked axle resists "
         "rotation: too much and the car pushes wide on the exit."),
    caution("Too little lets the inside wheel spin up under power, and the rear steps out the moment it grips "
            "again."),
    fix("Inside wheel spins on the exit: add power lock, one step at a time."),
    gap(),
    heading("COAST LOCK (BRAKING/ENTRY)"),
    para("Coast lock acts on entry, while you brake and turn in. High coast lock steadies the rear on the brakes; "
         "low coast lock lets the car rotate toward the apex."),
    fix("The car will not turn in on the brakes: take coast lock off."),
    para("Change one of the two at a time and drive a few laps on each: the difference shows in the corners "
         "where you were losing time, not everywhere."),
};

constexpr std::array aero{
    title("4. AERODYNAMICS: CENTER OF PRESSURE (CoP)"),
    para("Downforce grows with the square of speed. Where it acts along the car, the centre of pressure, sets "
         "the balance in fast corners."),
    heading("THE AERO SEESAW"),
    para("Think of the car as a seesaw on its centre of gravity: the front wing pushes the nose down, the rear "
         "wing the tail."),
    code("   FRONT WING              REAR WING"),
    code("       |                       |"),
    code("       v                       v"),
    code("   ====o==========^============o===="),
    para("Move the centre of pressure forward and the car turns sharply in fast corners but grows nervous at the "
         "rear; move it back and the car is stable and pushes."),
    tip("Balance the wings for the fast corners and the mechanical grip for the slow ones: they are different "
        "problems."),
    gap(),
    heading("RAKE ANGLE (THE SECRET WEAPON)"),
    para("Rake is the rear ride height above the front. More rake tilts the floor and adds downforce at the "
         "front, moving the centre of pressure forward without touching a wing."),
    code("   nose ____________..------''''  tail"),
    code("        more rake: the floor tilts and the front bites"),
    caution("Too much rake stalls the floor: the downforce leaves all at once at the highest speeds, usually in "
            "the fastest corner of the lap."),
};

constexpr std::array tyres{
    title("5. TYRE THERMODYNAMICS & HYSTERESIS"),
    para("Rubber grips by deforming over the road's texture and by sticking to it for an instant. Both need heat."),
    heading("MOLECULAR FRICTION"),
    para("Cold rubber is hard and slides; rubber in its window flexes and grips; overheated rubber turns greasy "
         "and wears."),
    para("The window depends on the compound. The tyre window set in SETTINGS › ENGINEER wins over the per-class "
         "table, and the screens colour each tyre against it."),
    gap(),
    heading("THE I/M/O MATRIX"),
    para("Each tyre has three temperatures across its tread: inner, middle and outer."),
    code("    I     M     O"),
    code("  [ 88] [ 84] [ 80]   camber at work: the inside a little hotter"),
    para("A middle hotter than both edges is too much pressure; both edges hotter than the middle is too little."),
    problem("Inner far hotter than outer: too much negative camber."),
    problem("Middle hotter than both edges: the pressure is too high."),
};

constexpr std::array suspension{
    title("6. SUSPENSION: FREQUENCIES & MOTION RATIO"),
    para("A spring rate means little on its own: 100 N/mm is soft on a heavy car and stiff on a light one. A "
         "natural frequency compares them."),
    heading("NATURAL FREQUENCY (HZ)"),
    equation("f = sqrt(k / m) / (2 × pi)"),
    para("k is the wheel rate in newtons per metre and m the mass on that corner in kilograms. Road cars sit "
         "near 1 to 1.5 Hz, cars with downforce near 3 Hz and above."),
    tip("Keep the rear a little above the front, about ten per cent, so the car settles flat after a bump "
        "instead of pitching."),
    gap(),
    heading("THE MOTION RATIO TRAP"),
    para("The spring is not at the wheel. Through the lever between them the wheel feels the spring rate times "
         "the square of the motion ratio."),
    para("A motion ratio of 0.7 turns a 100 N/mm spring into about 49 N/mm at the wheel."),
    tip("Compare wheel rates, not spring rates, when you carry a setup idea from one car to another."),
};

constexpr std::array dampers{
    title("7. DAMPERS: HISTOGRAMS & PACKERS"),
    para("Springs decide how far the car moves; dampers decide how fast. A histogram of damper speeds shows where "
         "a setting spends its time."),
    heading("BUMP VS REBOUND"),
    para("Bump resists the wheel rising into the car; rebound resists it falling away again. Slow speeds are the "
         "driver's weight transfer, fast speeds are kerbs and bumps."),
    code("   rebound  <------ 0 ------>  bump"),
    code("              .:|||||||:."),
    code("          .:|||||||||||||||:."),
    para("A balanced damper gives a histogram close to even about zero. A lean to one side says one direction is "
         "held harder than the other."),
    tip("Work in one or two clicks at a time: too much bump on a bumpy track throws the tyre off the road."),
    gap(),
    heading("PACKERS (BUMP STOPS)"),
    para("Packers stop the suspension before the floor reaches the road. Once the car sits on them the rate jumps "
         "to the rubber's, and grip falls away."),
    para("Add packers to hold a low ride height at speed, and take them out when the car snaps as it lands on "
         "them over kerbs."),
    para("A car that bottoms out only in the fastest corners needs packers or ride height, not stiffer springs "
         "everywhere."),
};

constexpr std::array ffb{
    title("8. FFB: PNEUMATIC TRAIL & SELF ALIGNMENT"),
    para("Most of the force in the wheel comes from the front tyres trying to straighten themselves. The contact "
         "patch grips harder at its back than at its front, and that offset, the pneumatic trail, turns the tyre "
         "back toward straight."),
    heading("WHY STEERING GOES LIGHT"),
    para("As the slip grows the back of the patch starts to slide too, the offset shrinks, and the aligning force "
         "falls even while the cornering force still rises."),
    code("   force"),
    code("     |      .--.   the aligning force peaks first"),
    code("     |    .'    '-._"),
    code("     |  .'          '--..__"),
    code("     +-------------------------> slip angle"),
    para("The light wheel is the warning: the tyre is at or past its peak. More lock from there only scrubs speed."),
    caution("Too much force gain clips the signal: the wheel sits at full force and the lightening can no longer "
            "be felt. The FFB screen shows how often the output clips."),
    para("Turn the gain down until clipping shows only in the hardest corners."),
};

constexpr std::array fuel{
    title("9. RACE STRATEGY: FUEL MATH"),
    para("Fuel is weight, and weight is time. STRATEGY works out from the laps you have driven how much a lap "
         "burns and how many laps the tank still holds."),
    heading("WEIGHT PENALTY"),
    para("A rule of thumb for a GT car is a few hundredths of a second a lap for every ten litres on board, and "
         "more for a light car."),
    equation("laps left = fuel in the tank ÷ fuel used a lap"),
    para("Carry what the race needs and a margin, not a full tank: every spare lap of fuel slows every lap you "
         "drive with it."),
    gap(),
    heading("LIFT AND COAST (L&C)"),
    para("Lifting off the throttle a little before the braking point and coasting to it saves fuel for very "
         "little time."),
    para("The time lost is small because the car is about to slow down anyway; the fuel saved is large because "
         "the engine was at full load."),
    code("   throttle  100% -----------|"),
    code("   coast                .....|"),
    code("   brake                     |####"),
    fix("Short by a lap at the finish: lift and coast into the two or three longest braking zones, not all of "
        "them."),
};

constexpr std::array ghost{
    title("10. GHOST DATA ANALYSIS"),
    para("A lap against a reference lap, your best or a friend's, shows where the time goes rather than how much."),
    heading("READING THE DELTA"),
    para("The delta is your time at each point of the lap minus the reference's at the same point. A rising "
         "line is time lost there; a falling one is time gained."),
    para("Look for where the slope changes, not for the number at the line: that is the corner that costs you."),
    gap(),
    heading("CASE A: THE OVERSLOW"),
    para("You brake earlier and harder than the reference and carry less speed to the apex. The speed trace dips "
         "below theirs and the delta climbs through the middle of the corner."),
    alarm_code("   speed, reference  -----.      .-----"),
    alarm_code("   speed, you        -----'.____.'-----"),
    heading("CASE B: THE LATE THROTTLE"),
    para("Your lowest speed matches, but the throttle comes in later. The delta is flat through the corner and "
         "climbs along the whole straight after it."),
    para("A late throttle costs more than a slow apex, because the speed you lose is carried all the way to the "
         "next braking point."),
    tip("Fix the corner that leads onto the longest straight first."),
};

constexpr std::array layouts{
    title("11. CAR LAYOUTS: FR vs MR vs RR"),
    para("Where the engine sits decides where the weight is, and the weight decides what the car does in each "
         "phase of a corner."),
    heading("FR (FRONT ENGINE) - e.g. AMG, BMW M4"),
    para("The weight is over the front wheels: stable under braking, but the front tyres carry the mass and the "
         "steering both."),
    caution("Understeer in slow corners, and front tyres that overheat over a stint."),
    fix("Soften the front anti-roll bar and turn in with a little brake still on."),
    gap(),
    heading("MR (MID ENGINE) - e.g. Ferrari 296, Audi R8"),
    para("The weight sits between the axles: the car rotates quickly and evenly, and forgives little."),
    caution("Snap oversteer when the throttle is lifted in the middle of a corner."),
    fix("Keep a steady throttle through the apex, and add a little rear wing for the fast corners."),
    gap(),
    heading("RR (REAR ENGINE) - e.g. Porsche 911"),
    para("The weight is behind the rear axle: huge traction out of corners and a light nose on entry."),
    caution("The nose washes wide on entry, and a lift can swing the rear round like a pendulum."),
    fix("Brake in a straight line, turn in slowly, and get on the power early to settle the rear."),
};

constexpr std::array rain{
    title("12. RAIN ENGINEERING (WET SETUP)"),
    para("Grip in the wet is a fraction of the dry, and it comes back slowly and unevenly. The setup has to make "
         "the car gentle, not fast at its limit."),
    heading("THE GOLDEN RULES OF RAIN"),
    para("Three changes do most of the work: make them first and tune from there."),
    gap(),
    heading("1. SOFTEN EVERYTHING"),
    fix("Softer springs, softer anti-roll bars, less bump damping."),
    para("A soft car moves its weight slowly, so the tyres are loaded gradually and slide less suddenly."),
    gap(),
    heading("2. RAISE THE CAR"),
    fix("Raise the ride height a few millimetres at both ends."),
    para("Standing water lifts a low car off the road; a little more height keeps the floor clear of it and the "
         "tyres on the surface."),
    gap(),
    heading("3. MAX WING"),
    fix("Take all the wing the car has."),
    para("The time lost on the straights is small beside the grip gained in the corners, where the wet costs most."),
};

constexpr std::array troubleshooting_a{
    title("13. SETUP TROUBLESHOOTING MATRIX (A)"),
    para("Find the line that sounds like your car, try its first fix, drive three laps, and only then the next."),
    problem("UNDERSTEER ON ENTRY"),
    fix("1. Soften the front anti-roll bar."),
    fix("2. Move the brake bias a click to the rear."),
    fix("3. Lower the coast lock of the differential."),
    problem("OVERSTEER ON EXIT"),
    fix("1. Soften the rear anti-roll bar."),
    fix("2. Lower the power lock of the differential."),
    fix("3. Add a click of rear wing."),
    problem("UNDERSTEER IN THE MIDDLE OF THE CORNER"),
    fix("1. Add negative camber at the front."),
    fix("2. Bring the front pressures down toward the target."),
    fix("3. Stiffen the rear anti-roll bar a little."),
    tip("Change one thing at a time. Two changes that cancel each other out teach you nothing."),
};

constexpr std::array troubleshooting_b{
    title("14. SETUP TROUBLESHOOTING MATRIX (B)"),
    problem("THE FRONT LOCKS UNDER BRAKING"),
    fix("1. Move the brake bias toward the rear."),
    fix("2. Lower the brake pressure, or press less hard at first."),
    problem("THE REAR STEPS OUT UNDER BRAKING"),
    fix("1. Move the brake bias toward the front."),
    fix("2. Raise the coast lock of the differential."),
    fix("3. Stiffen the rear bump damping a click."),
    problem("BOTTOMING OUT ON STRAIGHTS OR KERBS"),
    fix("1. Raise the ride height at the end that touches."),
    fix("2. Stiffen the springs, or add packers, at that end."),
    fix("3. Add bump damping so the car does not reach the ground over bumps."),
    caution("A car that throws sparks is not slow for lack of grip: its floor is carrying it. Cure that before "
            "anything else."),
};

constexpr std::array connection{
    title("15. CONNECTION ISSUES & SHARED MEMORY"),
    caution("The screens say \"waiting for the simulator\" until the first reading arrives. Drive out onto the "
            "track first: in its menus the simulator publishes little."),
    para("The program reads the simulator's shared memory pages. A game running under Proton publishes them "
         "inside its prefix, and a bridge running beside it puts them in /dev/shm, where this program reads them."),
    heading("STEP 1: ENABLE IN CONTENT MANAGER"),
    para("Start the game through Content Manager with its shared memory option on, then start a session. The "
         "launcher's ON THIS MACHINE panel says whether the game is running."),
    para("When the game runs and the screens still wait, the pages are not being published: check the option "
         "and start the session again."),
    gap(),
    heading("STEP 2: CHECK MEMORY FORMAT"),
    para("The pages must be in the simulator's own layout. A bridge or a plugin that writes another version of "
         "them gives readings of zero or nonsense: use the bridge made for your game's version."),
    code("   ls -l /dev/shm"),
    gap(),
    heading("STEP 3: PERMISSIONS"),
    para("The program only reads the pages, but it must be allowed to open them. Run the game, the bridge and "
         "this program as the same user, and start none of them with sudo."),
    tip("KORVANE_SHM_DIR points the program at another folder when the bridge writes somewhere other than "
        "/dev/shm."),
};

constexpr std::array support{
    title("16. TECHNICAL SUPPORT"),
    para("Two questions come up more than any other."),
    heading("SETUP DOWNLOADS FAILED?"),
    para("Setups are written into the simulator's own setups folder, which the game only makes when you first "
         "save a setup of your own."),
    fix("Open the setup screen in the game once, save any setup for the car, and try again."),
    code("   Documents/Assetto Corsa/setups/<car>/<track>/"),
    gap(),
    heading("INVALID LAPS"),
    para("A lap the simulator marks invalid, for cutting the track, is not saved: it cannot become a best lap or "
         "a reference."),
    tip("Drive one clean lap to set a reference: until then there is nothing to compare against."),
};

constexpr std::array watching{
    title("WATCHING A FRIEND DRIVE"),
    para("Two copies of the program on one local network can share one driver's session: the copy beside the "
         "simulator sends its readings, and the other shows them on its own screens as if it read the game itself."),
    heading("ON THE MACHINE THAT WILL WATCH"),
    para("Press LAN in the top bar and choose WATCH SOMEBODY. Give the address to listen on, or keep the one the "
         "window offers."),
    code("   listen on   0.0.0.0:9001"),
    tip("0.0.0.0 listens on every network this machine is on; its firewall has to let UDP in on that port."),
    gap(),
    heading("ON THE MACHINE THAT IS DRIVING"),
    para("Press LAN there too and choose SHARE MY SESSION. A watcher that announces itself appears in the ON "
         "THIS NETWORK list: send to it from there, or type its address and port yourself."),
    code("   send to     192.168.1.20:9001"),
    para("The same window chooses the rate and the blocks that go out: telemetry, engineer, session, timing and "
         "fuel. Thirty frames a second, the default, keeps the watcher's screens as smooth as the driver's; ten is "
         "enough to follow the car and sends a third as much."),
    caution("Both machines must be on the same network. Across the internet, or on a guest network that keeps "
            "devices apart, nothing arrives."),
    gap(),
    heading("WHAT THE WATCHER SEES"),
    para("The watcher's screens fill with the driver's readings: DASHBOARD, TELEMETRY, STRATEGY and the rest "
         "work as they do on the driver's machine, and the LAN button says it is watching."),
    para("Each window counts frames: the driver's the frames sent, the watcher's the frames received. When both "
         "counts climb, the link works; when one stands still, the next chapter says which half to look at."),
};

constexpr std::array streaming{
    title("WHEN STREAMING DOES NOT WORK"),
    para("Open LAN on both machines and compare two numbers: the frames the driver has sent and the frames the "
         "watcher has received. The one that stands still tells you which half is broken."),
    heading("THE DRIVER'S COUNT IS CLIMBING, THE WATCHER'S IS ZERO"),
    para("The frames leave but do not arrive. Most often a firewall on the watching machine drops them."),
    fix("Let UDP in on the listening port of the watcher, or turn its firewall off once to be sure."),
    fix("Check that the driver sends to the watcher's address on this network, not to 127.0.0.1 or an old one."),
    gap(),
    heading("BOTH COUNTS ARE ZERO"),
    para("Nothing is being sent: the driver's copy is not sharing, or it cannot use the address it was given."),
    fix("On the driver, make sure SHARE MY SESSION is on and the status does not read NOT SENDING; an address "
        "that cannot be used is named there with the reason."),
    caution("With ONLY ON TRACK on, nothing goes out while the simulator sits in its menus."),
    gap(),
    heading("NOBODY IS IN THE LIST"),
    para("The ON THIS NETWORK list is filled from announcements sent by multicast. Many home routers and most "
         "guest and office networks do not pass multicast between devices; the stream itself still works when "
         "the address is typed by hand."),
    heading("IT ARRIVES, BUT IN JUMPS"),
    para("Frames are lost on the way, most often over Wi-Fi. The watcher counts the frames it missed: a few in a "
         "hundred is normal, more means a weak link."),
    tip("Put the driving machine on a cable if you can, or lower the rate: fewer frames that all arrive look "
        "smoother than many that do not."),
};

constexpr std::array own_screen{
    title("WRITING YOUR OWN SCREEN"),
    para("With the studio module on, you can write screens of your own in a few plain lines. A screen is a list "
         "of panels, and each line of a panel shows one thing worked out from the readings."),
    para("Every line is read on its own. A line that does not read is listed with its reason, and the rest of "
         "the screen still works."),
    gap(),
    heading("A NUMBER, A BAR, A LINE"),
    para("A row is a name, a unit in brackets if you like, an equals sign and a formula over the readings."),
    code("panel HOW HARD IT IS WORKING\nSpeed (km/h) = speed\nThrottle (%) 0..100 = throttle * 100\n~ Speed (km/h) = "
         "speed"),
    para("A range after the name, such as 0..100, makes the row a bar. A ~ in front makes it a line over the lap."),
    gap(),
    heading("WORDS"),
    para("A line in double quotes is a sentence. A formula in braces is filled in, and a colon and a number after "
         "it set the decimals."),
    code("\"Doing {speed:0} km/h in gear {gear:0}.\"\n\"Fuel is low: {fuel:1} L left.\" when fuel < 5"),
    para("A sentence with when after it shows only while its condition holds."),
    gap(),
    heading("SAYING SOMETHING, AND DOING IT"),
    para("print, warn and alert write a line under a row, in the text, warning and alarm colours; title renames "
         "the tab the row is on. if, then and else choose between them."),
    code("Fuel = if fuel < 5 then warn \"{fuel:1} L left\" else print \"fuel is fine\""),
    gap(),
    heading("REMEMBERING SOMETHING"),
    para("A slot keeps a number from one reading to the next: state declares it with the value it starts at, and "
         "remember writes a new value into it on every reading."),
    code("state fastest = 0\nremember fastest = max(fastest, speed)\npanel TOP SPEED\nFastest (km/h) = fastest"),
    gap(),
    heading("AGAINST ANOTHER LAP"),
    para("best(formula) and last(formula) give the formula's value on your best lap and on your last lap, at the "
         "same point of the lap."),
    code("panel AGAINST THE BEST\nGained (km/h) = speed - best(speed)\n~ Against the last (km/h) = speed - "
         "last(speed)"),
    gap(),
    heading("DRAWING"),
    para("paint opens a canvas with a heading and, if you like, a height. On it dot, line, box, ring, arc and text "
         "draw at coordinates; path draws the lap's line and here marks the car on it."),
    code("paint WHERE I AM 240\npath x, y\nhere x, y, 6"),
    gap(),
    heading("WHERE IT GOES"),
    para("Rows written before any screen line go on a tab called YOURS. screen \"NAME\" starts a tab of its own; "
         "instead of DASHBOARD, or instead of TELEMETRY / NOW for one sub-tab, puts your screen in the place of "
         "the program's."),
    tip("columns 2 at the top of a screen sets its panels in two columns; up to four are allowed."),
    caution("A screen standing in for one of the program's hides the original while the module is on. Turn the "
            "module off in MODULES to have the program's own screen back."),
};

constexpr std::array setup_cloud{
    title("SETUPS FROM THE CLOUD"),
    para("SETUP has two tabs. ON DISK lists the setups already in the game's setups folder, car by car, and "
         "DETAILS shows what one holds: where it came from, its author, the pressures, the brake bias and the "
         "limiter."),
    gap(),
    heading("SETUP CLOUD"),
    para("SETUP CLOUD fetches the list of cars the setup cloud has setups for. Choose a car on the left, then a "
         "setup; INSTALL writes it into the game's setups folder for that car, where the game's own setup screen "
         "finds it."),
    para("When a file of that name is already there, the program asks first: REPLACE IT writes over it, KEEP BOTH "
         "puts the new one beside it."),
    tip("A setup made for another car than the one being driven says so before you install it."),
    caution("When the list cannot be fetched, the reason is shown where the list would be, with TRY AGAIN."),
};

constexpr std::array in_game_panel{
    title("THE PANEL INSIDE THE GAME"),
    para("The program can show its readings in a small window inside Assetto Corsa. SETTINGS › IN-GAME PANEL says "
         "where the game folder is and whether the Custom Shaders Patch is installed: the game runs no Lua apps "
         "without it."),
    gap(),
    heading("PUTTING IT IN"),
    para("INSTALL INTO THE GAME writes the panel's files into apps/lua/ac_korvane in the game folder. REINSTALL "
         "writes them again, REMOVE takes them out. When no game folder is found, the tab lists the places it "
         "looked."),
    heading("OPENING IT"),
    para("In a session, move the pointer to the right edge of the screen, where the apps bar shows, and pick one of "
         "the Korvane windows."),
    caution("On Linux the panel reads a Windows named mapping inside the game's prefix: a bridge has to map the "
            "program's frame file into that prefix before the panel sees anything."),
};

constexpr std::array modules_chapter{
    title("MODULES"),
    para("Parts of the program that not everyone wants are modules, among them the studio for your own screens, the circuit "
         "in three dimensions, the logbook, call-outs, motion and the look. MODULES lists them, with what each does "
         "and what it costs."),
    gap(),
    heading("DOWNLOAD, TURN ON, TURN OFF"),
    para("A module that is not on this computer shows DOWNLOAD with its size; once it has arrived, TURN ON starts "
         "it. TURN OFF stops it and DELETE removes it. A download that does not arrive reads DOWNLOAD FAILED, with "
         "DOWNLOAD AGAIN."),
    para("A module that needs a newer Korvane says which version, and cannot be turned on here."),
    heading("WHERE ITS TAB IS"),
    para("A module's tabs wait in the FROM MODULES menu at the end of the tab bar: hover over it, or click it to "
         "keep it open."),
    tip("Off, a module costs nothing: not the memory and not the frames."),
};

constexpr std::array look_chapter{
    title("MAKING IT LOOK YOURS"),
    para("With the look module on, the LOOK tab changes how every screen is drawn. It starts from one of five "
         "palettes: Terminal, Amber, Ice, Paper and Contrast."),
    gap(),
    heading("SIZE, SPACE, COLOUR AND EDGES"),
    para("SIZE AND SPACE sets the text size, the big numbers, the spacing, the corners, how far panels lift, the "
         "bars and the panel headings. COLOUR AND EDGES sets the contrast, the warmth, the panel edges, the verdict "
         "colours and what is drawn behind the screens. Each change shows at once and is kept for the next start."),
    heading("GIVING IT AWAY"),
    para("COPY MINE puts your look on the clipboard as one line. A line somebody gave you goes in the box beside "
         "it, and USE IT makes it yours; BACK puts back the look it replaced."),
};

constexpr std::array<GuideChapter, 22> k_fixed{{
    {"1. Philosophy of Speed", philosophy},
    {"2. Advanced Braking Physics", braking},
    {"3. Traction & Differentials", traction},
    {"4. Aero: Centers of Pressure", aero},
    {"5. Tyre Molecular Dynamics", tyres},
    {"6. Suspension: Frequencies", suspension},
    {"7. Dampers: Histograms", dampers},
    {"8. FFB: Pneumatic Trail", ffb},
    {"9. Fuel Strategy Math", fuel},
    {"10. Ghost Data Analysis", ghost},
    {"11. Setup: Car Layouts (FR/MR)", layouts},
    {"12. Setup: Rain Engineering", rain},
    {"13. Setup Troubleshooting A", troubleshooting_a},
    {"14. Setup Troubleshooting B", troubleshooting_b},
    {"15. Connection Issues", connection},
    {"16. Technical Support", support},
    {"Watching a friend drive", watching},
    {"When streaming does not work", streaming},
    {"Setups from the cloud", setup_cloud},
    {"The panel inside the game", in_game_panel},
    {"Modules", modules_chapter},
    {"Making it look yours", look_chapter},
}};

constexpr GuideChapter k_studio{"Writing your own screen", own_screen};

}  // namespace

std::vector<const GuideChapter*> guide_chapters(bool with_studio) {
    std::vector<const GuideChapter*> out;
    out.reserve(k_fixed.size() + 1);
    for (const GuideChapter& c : k_fixed) out.push_back(&c);
    if (with_studio) out.push_back(&k_studio);
    return out;
}

std::vector<const GuideChapter*> list_guide_chapters() { return guide_chapters(studio_module_is_on()); }

unsigned guide_chapter_for(unsigned index, std::size_t chapter_count) {
    if (index == std::numeric_limits<unsigned>::max()) index = k_watching_chapter;
    if (chapter_count == 0) return 0;
    return std::min(index, static_cast<unsigned>(chapter_count - 1));
}

}  // namespace korvane
