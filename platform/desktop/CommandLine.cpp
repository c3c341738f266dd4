/*
 * Turns the program's arguments into an Options value, a help request or an error that names the
 * offending option. Two tables drive the parsing: one maps flags to the boolean they switch on,
 * the other maps options that take a value to a setter that checks and stores it. Parsing stops at
 * the first problem, so a partly filled Options never reaches the caller. The usage text is
 * written by hand beside the tables and has to be kept in step with them. The default folders come
 * from the environment and are worked out separately from the parsing.
 */
#include "platform/desktop/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace desktop {
namespace {

// Succeeds only when the whole text is one number in range: "12x", " 12", "+12" and an empty text
// all fail. `out` can be written even on failure, as "12x" stores 12 before the leftover is
// noticed, so use it only after true.
template <typename Number>
bool parseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end && !text.empty();
}

// "640x960" gives 640 and 960. The split is at the first 'x', so "640x960x2" fails because "960x2"
// is not a whole number. Width may already be set when the height is refused.
bool parseFrameSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) &&
           width > 0 && height > 0;
}

// An option's value handler: false when the value is not acceptable.
using ValueSetter = std::function<bool(Options&, const std::string&)>;

// Makes a setter for one text field, chosen by member pointer. The field is written before the
// empty check, which does no harm because a false result makes parseCommandLine drop the options.
ValueSetter textInto(std::string Options::*field) {
    return [field](Options& options, const std::string& value) {
        options.*field = value;
        return !value.empty();
    };
}

// Passed on to the game under `key`; the game checks the value.
ValueSetter launchOption(const std::string& key, bool needsEquals) {
    return [key, needsEquals](Options& options, const std::string& value) {
        // With needsEquals there must be a key before the '=': "=3" is refused, while "foodIndex="
        // passes with an empty value. Without it, any text that is not empty is accepted.
        const size_t equals = value.find('=');
        if (value.empty() || (needsEquals && (equals == std::string::npos || equals == 0)))
            return false;
        options.launchOptions.emplace(key, value);
        return true;
    };
}

// Built on the first call and kept for the rest of the run. A new option needs an entry here and a
// line in usageText().
const std::map<std::string, ValueSetter>& valueOptions() {
    static const std::map<std::string, ValueSetter> table = {
        {"--frame-size",
         [](Options& o, const std::string& v) {
             return parseFrameSize(v, o.frameWidth, o.frameHeight);
         }},
        {"--assets", textInto(&Options::assetsDir)},
        {"--writable", textInto(&Options::writableDir)},
        {"--storage", textInto(&Options::storageDir)},
        {"--lang", textInto(&Options::language)},
        {"--script", textInto(&Options::scriptFile)},
        {"--screenshot", textInto(&Options::screenshotFile)},
        {"--shots", textInto(&Options::shotsDir)},
        {"--trace", textInto(&Options::traceFile)},
        {"--start-at", launchOption("start-at", false)},
        {"--food", launchOption("food", true)},
        {"--seed",
         [](Options& o, const std::string& v) {
             unsigned seed = 0;
             // The number is parsed as unsigned, so "-1" is refused and 0 is a valid seed.
             if (!parseNumber(v, seed))
                 return false;
             o.seed = seed;
             return true;
         }},
        {"--seconds",
         [](Options& o, const std::string& v) {
             double seconds = 0;
             // from_chars accepts "inf" and "nan" for a double. The finite check is needed because
             // NaN <= 0 is false and would otherwise pass.
             if (!parseNumber(v, seconds) || !std::isfinite(seconds) || seconds <= 0)
                 return false;
             o.seconds = seconds;
             return true;
         }},
        {"--frames",
         [](Options& o, const std::string& v) {
             long frames = 0;
             if (!parseNumber(v, frames) || frames <= 0)
                 return false;
             o.frames = frames;
             return true;
         }},
    };
    return table;
}

// Flags take no value and can only be switched on, so repeating one changes nothing.
const std::map<std::string, bool Options::*>& flagOptions() {
    static const std::map<std::string, bool Options::*> table = {
        {"--headless", &Options::headless},
        {"--draw-on-demand", &Options::drawOnDemand},
        {"--demo", &Options::demo},
    };
    return table;
}

// A variable that is set but empty counts as unset; otherwise the default folders would start at
// the file system's root.
std::string environmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

// Without HOME the folders become relative to the working directory, as in
// "./.local/share/pelmora".
std::string homeDir() {
    return environmentOr("HOME", ".");
}

}  // namespace

// Starts at 1 because argv[0] is the program's name. Arguments are handled left to right, so
// --help wins over mistakes after it but not over one before it.
CommandLineResult parseCommandLine(int argc, const char* const argv[]) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name == "--help" || name == "-h")
            return HelpRequested{};
        if (auto flag = flagOptions().find(name); flag != flagOptions().end()) {
            options.*(flag->second) = true;
            continue;
        }
        auto option = valueOptions().find(name);
        if (option == valueOptions().end())
            return CommandLineError{"unknown option '" + name + "'"};
        if (i + 1 >= argc)
            return CommandLineError{"option " + name + " needs a value"};
        // The next argument is taken as the value whatever it looks like: "--lang --help" sets the
        // language to "--help". Advancing i keeps it from being read as an option as well.
        std::string value = argv[++i];
        if (!option->second(options, value))
            return CommandLineError{"bad value '" + value + "' for " + name};
    }
    return options;
}

// The default folders named in this text repeat what defaultWritableDir() and defaultStorageDir()
// build, so change them together.
std::string usageText(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Plays the game in a window, or headless with --headless.\n\n"
           "  --headless            no window: off-screen drawing, silent audio, fixed 1/60 s "
           "steps\n"
           "  --frame-size WxH      device frame in pixels (default 640x960)\n"
           "  --assets DIR          asset folder (default: the build's asset pack)\n"
           "  --writable DIR        folder for settings and saved pictures\n"
           "                        (default: $XDG_DATA_HOME/pelmora)\n"
           "  --storage DIR         external storage for album and share pictures\n"
           "                        (default: $XDG_PICTURES_DIR/pelmora or ~/Pictures/pelmora)\n"
           "  --lang CODE           device language code, e.g. en or zh\n"
           "  --seed N              seed of the game's random numbers\n"
           "  --seconds S           stop after S seconds of game time (headless without a\n"
           "                        script or --frames: 10)\n"
           "  --frames N            stop after N frames (with a script, both are a bound\n"
           "                        that fails the run when reached first)\n"
           "  --script FILE         play an input script (see docs/input-scripts.md)\n"
           "  --screenshot FILE     save the last frame as a PNG\n"
           "  --shots DIR           folder for the script's 'shot NAME' pictures\n"
           "  --trace FILE          write screen changes and engine events as JSON lines\n"
           "  --draw-on-demand      headless: draw only the frames a screenshot needs\n"
           "  --start-at NAME       start at the step screen NAME instead of the loading\n"
           "                        screen: the cake's MakeScene, OvenScene or\n"
           "                        SL_DecorationLayer, CookieChooseFlavor,\n"
           "                        CookieIngredients, CookieRoll, CookieCut, CookieBake,\n"
           "                        the fruit tart's FruitTartIngredients, FruitTartPour,\n"
           "                        FruitTartBake, FruitTartAddFruit, DecorationLayer or\n"
           "                        the party EatLayer1\n"
           "  --food KEY=VALUE      set the food record before the first screen (repeatable):\n"
           "                        cookieFlavor=F (0..7), cookieShapes=a,b,c,d,e,f (six\n"
           "                        whole numbers), cookieShape=S, foodIndex=0..2,\n"
           "                        cakeFlavor=NAME (chocolate, vanilla, strawberry,\n"
           "                        greentea or blueberry), finishedFoods=a,b (foods 0..2\n"
           "                        finished: each needs its eatFood<n>.png in the\n"
           "                        writable folder)\n"
           "  --demo                run the engine demo screen instead of the game\n"
           "  --help                show this text\n";
}

// Only builds the path and creates nothing. With XDG_DATA_HOME unset and HOME=/home/me the result
// is "/home/me/.local/share/pelmora".
std::string defaultWritableDir() {
    return environmentOr("XDG_DATA_HOME", homeDir() + "/.local/share") + "/pelmora";
}

// Reads XDG_PICTURES_DIR from the environment only; when it is not set there, the folder is
// Pictures/pelmora under the home folder.
std::string defaultStorageDir() {
    return environmentOr("XDG_PICTURES_DIR", homeDir() + "/Pictures") + "/pelmora";
}

}  // namespace desktop
