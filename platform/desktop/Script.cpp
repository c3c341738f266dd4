/*
 * Turns script text into ScriptCommands. loadScript() hands the file line by line to
 * parseScriptLine(), which splits the text into Words, finds the verb in commandTable() and lets
 * that entry's parser take its arguments from the front. The parsing helpers throw BadLine;
 * parseScriptLine() turns it into a ScriptLineError with the verb in front, and loadScript() adds
 * path and line number and stops at the first error.
 */
#include "platform/desktop/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace desktop {
namespace {

using Kind = ScriptCommand::Kind;

// The gap between the two limits keeps a cut word shorter than the original: 61 bytes become at
// most 40 plus the 14 of "... (61 bytes)", so 54.
constexpr size_t kLongestWordShown = 60;
constexpr size_t kCutWordLength = 40;
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// In UTF-8 the bytes after the first of a multi-byte character have the bit pattern 10xxxxxx.
bool isUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::string quoted(const std::string& word) {
    return "'" + shortForMessage(word) + "'";
}

// The words of one line, consumed from the front by the command parsers.
class Words {
  public:
    explicit Words(const std::string& text) {
        std::istringstream stream(text);
        std::string word;
        // A word that starts with '#' ends the line: "tap 1 2 # note" gives three words, while
        // "a#b" stays one word.
        while (stream >> word && word[0] != '#')
            m_words.push_back(word);
    }
    bool empty() const { return m_next >= m_words.size(); }
    // Neither peek() nor take() checks the range, so callers test empty() first.
    const std::string& peek() const { return m_words[m_next]; }
    std::string take() { return m_words[m_next++]; }
    size_t left() const { return m_words.size() - m_next; }

  private:
    std::vector<std::string> m_words;
    size_t m_next = 0;
};

// Thrown by the parsing helpers to leave a command parser from any depth; it does not get past
// parseScriptLine().
struct BadLine {
    std::string message;
};

bool parseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    // The number must fill the whole word, so "5px" is refused. from_chars also reads "inf" and
    // "nan", which the isfinite test keeps out of times and coordinates.
    return error == std::errc() && stop == end && std::isfinite(out);
}

double takeNumber(Words& words, const char* what) {
    if (words.empty())
        throw BadLine{std::string("missing ") + what};
    std::string word = words.take();
    double value = 0;
    if (!parseDouble(word, value))
        throw BadLine{std::string("expected ") + what + ", got " + quoted(word)};
    return value;
}

double takeSeconds(Words& words, const char* what) {
    double seconds = takeNumber(words, what);
    if (seconds < 0)
        throw BadLine{std::string(what) + " must not be negative"};
    return seconds;
}

// A time-out left out is 0, which makes the expectation be judged at once, without waiting.
double takeOptionalSeconds(Words& words, const char* what) {
    return words.empty() ? 0.0 : takeSeconds(words, what);
}

std::string takeName(Words& words, const char* what) {
    if (words.empty())
        throw BadLine{std::string("missing ") + what};
    return words.take();
}

// A signed number; a leading '+' is allowed.
float parseOffset(std::string text, const char* what) {
    // from_chars does not accept a leading '+', so it is dropped here; a '-' stays for it to read.
    if (!text.empty() && text[0] == '+')
        text.erase(0, 1);
    double value = 0;
    if (!parseDouble(text, value))
        throw BadLine{std::string("expected ") + what + ", got '" + text + "'"};
    return static_cast<float>(value);
}

// "@NAME", or "@NAME+DX,DY" / "@NAME-DX,DY": the sign in front of DX is its own.
ScriptTarget nodeTarget(const std::string& word) {
    ScriptTarget target;
    // Traced for "@ball+10,-5": the name starts as "ball+10,-5", with the comma at 7 and the sign
    // at 4, which gives x 10, y -5 and the name "ball". Without a comma the whole rest is the
    // name, so "@a-b" means the node "a-b".
    target.nodeName = word.substr(1);
    const size_t comma = target.nodeName.find(',');
    if (comma != std::string::npos) {
        // Searching backwards from the comma finds the sign nearest to DX, so the hyphen in
        // "@left-door+10,0" stays part of the name.
        const size_t sign = target.nodeName.find_last_of("+-", comma);
        if (sign == std::string::npos)
            throw BadLine{"an offset needs a sign before DX: @NAME+DX,DY or @NAME-DX,DY"};
        target.offset.x = parseOffset(target.nodeName.substr(sign, comma - sign), "x offset");
        target.offset.y = parseOffset(target.nodeName.substr(comma + 1), "y offset");
        // Both offsets must be read before this, as it cuts them off the string they are read
        // from.
        target.nodeName.erase(sign);
    }
    // Reached by a lone "@" and also by "@+5,5", where nothing stands before the sign.
    if (target.nodeName.empty())
        throw BadLine{"missing node name after '@'"};
    return target;
}

// "X Y" or a node ("@NAME", "@NAME+DX,DY").
ScriptTarget takeTarget(Words& words) {
    if (words.empty())
        throw BadLine{"missing point (X Y or @NAME)"};
    if (words.peek()[0] == '@')
        return nodeTarget(words.take());
    ScriptTarget target;
    target.point.x = static_cast<float>(takeNumber(words, "x coordinate"));
    target.point.y = static_cast<float>(takeNumber(words, "y coordinate"));
    return target;
}

using CommandParser = std::function<void(Words&, ScriptCommand&)>;

// The last word of a gesture that ends with the finger still down.
const char* const kHold = "hold";

// Any other word is left in place, so that parseScriptLine() reports it as unexpected.
bool takeHold(Words& words) {
    if (words.empty() || words.peek() != kHold)
        return false;
    words.take();
    return true;
}

void parsePointCommand(Words& words, ScriptCommand& command) {
    command.from = takeTarget(words);
}

// Built on the first call and shared afterwards. A new command needs an entry here and a case for
// its Kind in ScriptPlayer::advance(), which otherwise treats it as done at once.
const std::map<std::string, std::pair<Kind, CommandParser>>& commandTable() {
    static const std::map<std::string, std::pair<Kind, CommandParser>> table = {
        {"wait",
         {Kind::Wait, [](Words& w, ScriptCommand& c) { c.seconds = takeSeconds(w, "seconds"); }}},
        {"tap", {Kind::Tap, parsePointCommand}},
        {"down", {Kind::Down, parsePointCommand}},
        {"move", {Kind::Move, parsePointCommand}},
        {"up", {Kind::Up, parsePointCommand}},
        {"drag",
         {Kind::Drag,
          [](Words& w, ScriptCommand& c) {
              // The calls must keep the order of the words: "drag 10 20 @ball 0.5 hold" goes from
              // (10, 20) to the node "ball" in half a second and leaves the finger down.
              c.from = takeTarget(w);
              c.to = takeTarget(w);
              c.seconds = takeSeconds(w, "seconds");
              c.hold = takeHold(w);
          }}},
        {"stroke",
         {Kind::Stroke,
          [](Words& w, ScriptCommand& c) {
              c.from = takeTarget(w);
              c.seconds = takeSeconds(w, "seconds");
              // The radius is optional, so a word other than "hold" has to be one: "stroke @ball 2
              // hold" keeps the default of 60, "stroke @ball 2 30 hold" sets 30.
              if (!w.empty() && w.peek() != kHold) {
                  c.radius = static_cast<float>(takeNumber(w, "radius"));
                  if (c.radius <= 0)
                      throw BadLine{"radius must be positive"};
              }
              c.hold = takeHold(w);
          }}},
        {"back", {Kind::Back, [](Words&, ScriptCommand&) {}}},
        {"expect-screen",
         {Kind::ExpectScreen,
          [](Words& w, ScriptCommand& c) {
              c.name = takeName(w, "screen name");
              c.seconds = takeOptionalSeconds(w, "time-out");
          }}},
        {"expect-node",
         {Kind::ExpectNode,
          [](Words& w, ScriptCommand& c) {
              c.name = takeName(w, "node name");
              std::string state = takeName(w, "'visible' or 'hidden'");
              if (state != "visible" && state != "hidden")
                  throw BadLine{"expected 'visible' or 'hidden', got " + quoted(state)};
              c.wantVisible = state == "visible";
              c.seconds = takeOptionalSeconds(w, "time-out");
          }}},
        {"expect-input",
         {Kind::ExpectInput,
          [](Words& w, ScriptCommand& c) { c.seconds = takeOptionalSeconds(w, "time-out"); }}},
        {"shot",
         {Kind::Shot,
          [](Words& w, ScriptCommand& c) {
              c.name = takeName(w, "shot name");
              // The picture goes into the shots folder and nowhere else.
              if (c.name.find('/') != std::string::npos)
                  throw BadLine{"a shot name is no path, got " + quoted(c.name)};
          }}},
    };
    return table;
}

}  // namespace

ScriptLineResult parseScriptLine(const std::string& text, int lineNumber) {
    Words words(text);
    if (words.empty())
        return std::optional<ScriptCommand>();
    std::string verb = words.take();
    auto entry = commandTable().find(verb);
    if (entry == commandTable().end())
        return ScriptLineError{"unknown command " + quoted(verb)};
    ScriptCommand command;
    command.kind = entry->second.first;
    command.line = lineNumber;
    try {
        entry->second.second(words, command);
    } catch (const BadLine& bad) {
        return ScriptLineError{verb + ": " + bad.message};
    }
    // The parsers take only what they know, so extra words show up here, such as the 3 in "tap 1 2
    // 3".
    if (!words.empty())
        return ScriptLineError{verb + ": unexpected " + quoted(words.take()) + " at the end"};
    return std::optional<ScriptCommand>(command);
}

std::variant<Script, ScriptLineError> loadScript(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        return ScriptLineError{path + ": cannot read the script"};
    Script script{path, {}};
    std::string text;
    for (int lineNumber = 1; std::getline(file, text); ++lineNumber) {
        // The mark would otherwise stick to the first word and make its verb unknown.
        if (lineNumber == 1 && text.starts_with(kByteOrderMark))
            text.erase(0, kByteOrderMark.size());
        ScriptLineResult result = parseScriptLine(text, lineNumber);
        if (auto* error = std::get_if<ScriptLineError>(&result))
            return ScriptLineError{path + ":" + std::to_string(lineNumber) + ": " + error->message};
        // Blank and comment lines add no command but still count, so line numbers in messages
        // match the file.
        if (auto& command = std::get<std::optional<ScriptCommand>>(result))
            script.commands.push_back(*command);
    }
    // getline stops at the end of the file and on a read error alike; without this test a script
    // read halfway would pass as complete.
    if (file.bad())
        return ScriptLineError{path + ": cannot read the script"};
    return script;
}

std::string shortForMessage(const std::string& word) {
    if (word.size() <= kLongestWordShown)
        return word;
    size_t cut = kCutWordLength;
    // Steps back to the start of a character so that none is split: if one fills bytes 39 and 40,
    // the cut moves from 40 to 39 and drops it whole.
    while (cut > 0 && isUtf8Continuation(word[cut]))
        --cut;
    return word.substr(0, cut) + "... (" + std::to_string(word.size()) + " bytes)";
}

}  // namespace desktop
