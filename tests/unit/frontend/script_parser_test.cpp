/*
 * Checks the script parser on two levels: parseScriptLine, which turns one line into a command,
 * nothing or an error, and loadScript, which reads a whole file. Good lines are compared field by
 * field and bad ones by their exact message, in tables where a new case is one more row. The file
 * tests write a temporary script through a fixture and check that line numbers and the path reach
 * the commands and messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/Script.h"

using desktop::ScriptCommand;
using Kind = ScriptCommand::Kind;

namespace {

// Passes 7 as the line number so that the table test can see it arrive in the command. After a
// parse error std::get throws, which ends the test with the failure already recorded; a line
// without a command fails too but returns a default command.
ScriptCommand parseGood(const std::string& line) {
    auto result = desktop::parseScriptLine(line, 7);
    if (auto* error = std::get_if<desktop::ScriptLineError>(&result))
        ADD_FAILURE() << "'" << line << "' failed: " << error->message;
    auto command = std::get<std::optional<ScriptCommand>>(result);
    EXPECT_TRUE(command.has_value()) << line;
    return command.value_or(ScriptCommand{});
}

// One row of the table below, filled by position, so the order of the fields matters. A radius of
// 60 and wantVisible true are the values expected of commands that don't set them. hold comes last
// with a default so that only rows ending in "hold" need to give it.
struct GoodLine {
    std::string text;
    Kind kind;
    std::string fromNode;
    float fromX, fromY;
    std::string toNode;
    double seconds;
    float radius;
    std::string name;
    bool wantVisible;
    bool hold = false;
};

// The time-out of an expect command is stored in seconds, the same field as a duration:
// "expect-node badge hidden 2" gives 2. In a stroke the radius stands before "hold", and either
// may be left out.
TEST(ScriptParser, GoodLinesParseToTheirCommands) {
    const GoodLine table[] = {
        {"wait 1.5", Kind::Wait, "", 0, 0, "", 1.5, 60, "", true},
        {"wait 0", Kind::Wait, "", 0, 0, "", 0, 60, "", true},
        {"tap 320 480", Kind::Tap, "", 320, 480, "", 0, 60, "", true},
        {"  tap   -4.5  1e2  ", Kind::Tap, "", -4.5f, 100, "", 0, 60, "", true},
        {"tap @btn_next", Kind::Tap, "btn_next", 0, 0, "", 0, 60, "", true},
        {"down @bowl", Kind::Down, "bowl", 0, 0, "", 0, 60, "", true},
        {"move 10 20", Kind::Move, "", 10, 20, "", 0, 60, "", true},
        {"up 10 20 # lift", Kind::Up, "", 10, 20, "", 0, 60, "", true},
        {"drag @egg 300 200 0.5", Kind::Drag, "egg", 0, 0, "", 0.5, 60, "", true},
        {"drag 1 2 @bowl 2", Kind::Drag, "", 1, 2, "bowl", 2, 60, "", true},
        {"stroke @bowl 3", Kind::Stroke, "bowl", 0, 0, "", 3, 60, "", true},
        {"stroke 320 400 2 25", Kind::Stroke, "", 320, 400, "", 2, 25, "", true},
        {"drag @whisk @bowl 0.5 hold", Kind::Drag, "whisk", 0, 0, "bowl", 0.5, 60, "", true, true},
        {"stroke @bowl 5 hold", Kind::Stroke, "bowl", 0, 0, "", 5, 60, "", true, true},
        {"stroke @bowl 5 40 hold", Kind::Stroke, "bowl", 0, 0, "", 5, 40, "", true, true},
        {"back", Kind::Back, "", 0, 0, "", 0, 60, "", true},
        {"expect-screen HomeLayer", Kind::ExpectScreen, "", 0, 0, "", 0, 60, "HomeLayer", true},
        {"expect-screen ChooseFood 5", Kind::ExpectScreen, "", 0, 0, "", 5, 60, "ChooseFood", true},
        {"expect-node badge visible", Kind::ExpectNode, "", 0, 0, "", 0, 60, "badge", true},
        {"expect-node badge hidden 2", Kind::ExpectNode, "", 0, 0, "", 2, 60, "badge", false},
        {"shot home", Kind::Shot, "", 0, 0, "", 0, 60, "home", true},
        {"expect-input", Kind::ExpectInput, "", 0, 0, "", 0, 60, "", true},
        {"expect-input 10", Kind::ExpectInput, "", 0, 0, "", 10, 60, "", true},
    };
    for (const GoodLine& want : table) {
        // Adds the script line to each failure message in this round of the loop.
        SCOPED_TRACE(want.text);
        ScriptCommand got = parseGood(want.text);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.line, 7);
        EXPECT_EQ(got.from.nodeName, want.fromNode);
        EXPECT_FLOAT_EQ(got.from.point.x, want.fromX);
        EXPECT_FLOAT_EQ(got.from.point.y, want.fromY);
        EXPECT_EQ(got.to.nodeName, want.toNode);
        EXPECT_DOUBLE_EQ(got.seconds, want.seconds);
        EXPECT_FLOAT_EQ(got.radius, want.radius);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.wantVisible, want.wantVisible);
        EXPECT_EQ(got.hold, want.hold);
    }
}

// The table above has no column for the end point's coordinates, so they are checked here.
TEST(ScriptParser, DragEndPointIsKept) {
    ScriptCommand drag = parseGood("drag @egg 300 200 0.5");
    EXPECT_FALSE(drag.to.isNode());
    EXPECT_FLOAT_EQ(drag.to.point.x, 300);
    EXPECT_FLOAT_EQ(drag.to.point.y, 200);
}

// The offset begins at the last sign before the comma, so names may contain a dash: "@a-b+1,2" is
// node a-b with offset (1, 2), and "@food_1-3,0" is food_1 with (-3, 0). A sign after the comma
// belongs to the y offset.
TEST(ScriptParser, ANodePointMayCarryAnOffsetFromTheCentre) {
    const struct {
        std::string text;
        std::string node;
        float dx, dy;
    } table[] = {
        {"tap @spoon", "spoon", 0, 0},          {"tap @spoon+12,-20", "spoon", 12, -20},
        {"tap @spoon-20,20", "spoon", -20, 20}, {"tap @spoon+0.5,+7", "spoon", 0.5f, 7},
        {"tap @food_1-3,0", "food_1", -3, 0},   {"tap @a-b+1,2", "a-b", 1, 2},
    };
    for (const auto& want : table) {
        SCOPED_TRACE(want.text);
        ScriptCommand got = parseGood(want.text);
        EXPECT_EQ(got.from.nodeName, want.node);
        EXPECT_FLOAT_EQ(got.from.offset.x, want.dx);
        EXPECT_FLOAT_EQ(got.from.offset.y, want.dy);
    }
    // Each end of a drag keeps its own offset.
    ScriptCommand drag = parseGood("drag @egg+20,20 @bowl-20,-20 0.5");
    EXPECT_EQ(drag.to.nodeName, "bowl");
    EXPECT_FLOAT_EQ(drag.from.offset.x, 20);
    EXPECT_FLOAT_EQ(drag.to.offset.y, -20);
}

// Such a line is a success with an empty optional, not an error, so callers have to check for a
// value before using it.
TEST(ScriptParser, BlankAndCommentLinesHaveNoCommand) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment"}) {
        auto result = desktop::parseScriptLine(line, 1);
        ASSERT_TRUE(std::holds_alternative<std::optional<ScriptCommand>>(result)) << line;
        EXPECT_FALSE(std::get<std::optional<ScriptCommand>>(result).has_value()) << line;
    }
}

TEST(ScriptParser, BadLinesSayWhatIsWrong) {
    const std::pair<std::string, std::string> table[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"TAP 1 2", "unknown command 'TAP'"},
        {"wait", "wait: missing seconds"},
        {"wait soon", "wait: expected seconds, got 'soon'"},
        {"wait -1", "wait: seconds must not be negative"},
        {"wait nan", "wait: expected seconds, got 'nan'"},
        {"wait 1 2", "wait: unexpected '2' at the end"},
        {"tap", "tap: missing point (X Y or @NAME)"},
        {"tap 10", "tap: missing y coordinate"},
        {"tap 10 y", "tap: expected y coordinate, got 'y'"},
        {"tap @", "tap: missing node name after '@'"},
        {"tap @a @b", "tap: unexpected '@b' at the end"},
        {"tap @bowl,3", "tap: an offset needs a sign before DX: @NAME+DX,DY or @NAME-DX,DY"},
        {"tap @+1,2", "tap: missing node name after '@'"},
        {"tap @bowl+x,2", "tap: expected x offset, got 'x'"},
        {"tap @bowl+1,", "tap: expected y offset, got ''"},
        {"tap @bowl+1,2,3", "tap: expected y offset, got '2,3'"},
        {"drag @a 0.5", "drag: missing y coordinate"},
        {"drag @a @b", "drag: missing seconds"},
        {"stroke @a 2 0", "stroke: radius must be positive"},
        {"stroke @a 2 big", "stroke: expected radius, got 'big'"},
        {"stroke @a 2 hold 40", "stroke: unexpected '40' at the end"},
        {"drag @a @b 1 keep", "drag: unexpected 'keep' at the end"},
        {"back now", "back: unexpected 'now' at the end"},
        {"expect-screen", "expect-screen: missing screen name"},
        {"expect-screen Home -1", "expect-screen: time-out must not be negative"},
        {"expect-node badge", "expect-node: missing 'visible' or 'hidden'"},
        {"expect-node badge shown", "expect-node: expected 'visible' or 'hidden', got 'shown'"},
        {"shot", "shot: missing shot name"},
        {"expect-input soon", "expect-input: expected time-out, got 'soon'"},
        {"shot ../../escaped", "shot: a shot name is no path, got '../../escaped'"},
        {"shot shots/inner", "shot: a shot name is no path, got 'shots/inner'"},
        {"shot /tmp/x", "shot: a shot name is no path, got '/tmp/x'"},
        {"tap 1 " + std::string(100000, 'y'),
         "tap: expected y coordinate, got '" + std::string(40, 'y') + "... (100000 bytes)'"},
    };
    for (const auto& [line, message] : table) {
        auto result = desktop::parseScriptLine(line, 1);
        auto* error = std::get_if<desktop::ScriptLineError>(&result);
        // Stops at the first row that parses without an error, since the message is read through
        // this pointer next.
        ASSERT_NE(error, nullptr) << line;
        EXPECT_EQ(error->message, message) << line;
    }
}

// Gives each test one script file on disk and removes it afterwards.
class ScriptFile : public ::testing::Test {
  protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the caller gets the path and loads the file. A second call replaces the text.
    std::string write(const std::string& text) {
        std::ofstream(m_path) << text;
        return m_path.string();
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    // The process id keeps test processes that run at the same time from writing to each other's
    // file.
    std::filesystem::path m_path = std::filesystem::temp_directory_path() /
                                   ("script_parser_test_" + std::to_string(::getpid()) + ".script");
};

TEST_F(ScriptFile, KeepsCommandsWithTheirLineNumbers) {
    std::string path = write("# demo\n\ntap 1 2\n  wait 1\nshot end\n");
    auto loaded = desktop::loadScript(path);
    ASSERT_TRUE(std::holds_alternative<desktop::Script>(loaded));
    const auto& script = std::get<desktop::Script>(loaded);
    EXPECT_EQ(script.path, path);
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[2].line, 5);
}

// The three bytes are the UTF-8 byte order mark. The w of "wait" also ends the last escape: a
// letter from a to f there, as in "back" or "drag", would be read as another hex digit.
TEST_F(ScriptFile, AByteOrderMarkAtTheStartIsSkipped) {
    std::string path = write("\xEF\xBB\xBFwait 1\ntap 1 2\n");
    auto loaded = desktop::loadScript(path);
    // The streamed part runs only when the check fails, so std::get for the error does not throw
    // on a good load.
    ASSERT_TRUE(std::holds_alternative<desktop::Script>(loaded))
        << std::get<desktop::ScriptLineError>(loaded).message;
    EXPECT_EQ(std::get<desktop::Script>(loaded).commands.size(), 2u);
}

// One bad line makes the whole load an error, in spite of the good line before it. The message
// starts with the path and the line number, again with blank lines counted.
TEST_F(ScriptFile, NamesTheFileAndLineOfABadLine) {
    std::string path = write("tap 1 2\n\nwait later\nshot never\n");
    auto loaded = desktop::loadScript(path);
    ASSERT_TRUE(std::holds_alternative<desktop::ScriptLineError>(loaded));
    EXPECT_EQ(std::get<desktop::ScriptLineError>(loaded).message,
              path + ":3: wait: expected seconds, got 'later'");
}

// Needs no fixture, as no file is written. With no line to blame, the message has the path but no
// number.
TEST(ScriptFileMissing, SaysItCannotBeRead) {
    auto loaded = desktop::loadScript("/nonexistent/dir/x.script");
    ASSERT_TRUE(std::holds_alternative<desktop::ScriptLineError>(loaded));
    EXPECT_EQ(std::get<desktop::ScriptLineError>(loaded).message,
              "/nonexistent/dir/x.script: cannot read the script");
}

}  // namespace
