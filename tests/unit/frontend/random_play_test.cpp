/*
 * Checks the script text that desktop::randomPlayScript makes from a seed, a length in seconds and
 * a frame size. One test compares whole texts to see that the seed alone decides them. The other
 * parses the text back into commands and measures their variety, duration and reach, which also
 * proves that each generated line is valid script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/RandomPlay.h"
#include "platform/desktop/Script.h"

using desktop::RandomPlayOptions;
using desktop::ScriptCommand;
using Kind = ScriptCommand::Kind;

namespace {

// A bad line is reported and skipped, so one run shows all of them. The continue is needed because
// std::get below would throw on a result that holds an error. Blank and comment lines give an
// empty optional and add nothing.
std::vector<ScriptCommand> parsed(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        auto result = desktop::parseScriptLine(line, number);
        if (auto* error = std::get_if<desktop::ScriptLineError>(&result)) {
            ADD_FAILURE() << "line " << number << " '" << line << "': " << error->message;
            continue;
        }
        if (auto command = std::get<std::optional<ScriptCommand>>(result))
            commands.push_back(*command);
    }
    return commands;
}

TEST(RandomPlay, TheSameSeedGivesTheSameScriptAndOthersDiffer) {
    RandomPlayOptions options{7, 30, 1080, 1920};
    std::string first = desktop::randomPlayScript(options);
    EXPECT_EQ(desktop::randomPlayScript(options), first);
    options.seed = 8;
    EXPECT_NE(desktop::randomPlayScript(options), first);
}

// Every kind of input, all over the visible frame of a 9:20 phone (640 x 1422 design units,
// from y -231), for at least the time asked, then the check that nothing is stuck.
TEST(RandomPlay, PlaysEveryKindOfInputOverTheWholeVisibleFrame) {
    std::vector<ScriptCommand> commands =
        parsed(desktop::randomPlayScript(RandomPlayOptions{3, 120, 1440, 3200}));
    ASSERT_GT(commands.size(), 10u);
    std::set<Kind> kinds;
    double inputSeconds = 0;
    std::vector<engine::Vec2> points;
    // Leaves out the closing wait and expect-input, which are checked at the end and would
    // otherwise count as play. Written as i + 2 because size() - 2 would wrap round on a shorter
    // list.
    for (size_t i = 0; i + 2 < commands.size(); ++i) {
        const ScriptCommand& command = commands[i];
        kinds.insert(command.kind);
        // A tap carries no duration, so it counts as two frames at 60 a second.
        inputSeconds += command.kind == Kind::Tap ? 2.0 / 60 : command.seconds;
        if (command.kind == Kind::Tap || command.kind == Kind::Drag || command.kind == Kind::Stroke)
            points.push_back(command.from.point);
        if (command.kind == Kind::Drag)
            points.push_back(command.to.point);
    }
    float lowest = 1e9f, highest = -1e9f;
    for (const engine::Vec2& point : points) {
        EXPECT_GE(point.x, 0.0f);
        EXPECT_LE(point.x, 640.0f);
        lowest = std::min(lowest, point.y);
        highest = std::max(highest, point.y);
    }
    EXPECT_EQ(kinds, (std::set<Kind>{Kind::Wait, Kind::Tap, Kind::Drag, Kind::Stroke, Kind::Back}));
    EXPECT_GE(inputSeconds, 120.0);
    EXPECT_LT(lowest, -100.0f) << "below the design frame";
    EXPECT_GT(highest, 1060.0f) << "above the design frame";
    // 3200 * 640 / 1440 is 1422.2 units, 462.2 more than the design's 960. Half of that, 231.1,
    // lies on each side, so y runs from -231.1 to 1191.1; the limits leave 0.1 for rounding.
    EXPECT_GE(lowest, -231.2f);
    EXPECT_LE(highest, 1191.2f);
    EXPECT_EQ(commands[commands.size() - 2].kind, Kind::Wait);
    EXPECT_EQ(commands.back().kind, Kind::ExpectInput);
}

}  // namespace
