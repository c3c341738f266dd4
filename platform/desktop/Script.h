#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Vec2.h"

namespace desktop {

// Where a pointer command acts: a design point, or the centre of a visible node by name, moved
// by an offset (a finger that misses the middle a little).
struct ScriptTarget {
    std::string nodeName;  // empty: `point` holds
    engine::Vec2 point;
    engine::Vec2 offset;  // from the node's centre

    bool isNode() const { return !nodeName.empty(); }
};

// One line of an input script (docs/input-scripts.md).
struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Down,
        Move,
        Up,
        Drag,
        Stroke,
        Back,
        ExpectScreen,
        ExpectNode,
        ExpectInput,
        Shot
    };

    Kind kind = Kind::Wait;
    int line = 0;
    ScriptTarget from;   // the target of tap/down/move/up/stroke, the start of a drag
    ScriptTarget to;     // the end of a drag
    double seconds = 0;  // wait, drag and stroke durations; expectation time-outs
    float radius = 60;   // stroke
    bool hold = false;   // a drag or stroke that ends without lifting the finger
    std::string name;    // screen class, node name or shot name
    bool wantVisible = true;
};

struct Script {
    std::string path;
    std::vector<ScriptCommand> commands;
};

struct ScriptLineError {
    std::string message;
};

// A blank or comment line parses to no command.
using ScriptLineResult = std::variant<std::optional<ScriptCommand>, ScriptLineError>;
ScriptLineResult parseScriptLine(const std::string& text, int lineNumber);

// The whole file; the error names the file and line ("demo.script:3: ..."). A UTF-8
// byte-order mark at its start is skipped.
std::variant<Script, ScriptLineError> loadScript(const std::string& path);

// A word of a script as messages show it: a long one (a node name of megabytes, say) is cut
// after its first few characters and followed by its length.
std::string shortForMessage(const std::string& word);

}  // namespace desktop
