/*
 * Checks how desktop::parseCommandLine turns an argument list into one of three results: filled
 * Options, a CommandLineError with its exact message, or HelpRequested. The parsing tests go
 * through parse(), and those that expect success through parseGood() on top of it, which reports
 * an error as a test failure. The last test leaves the parser alone and checks the default
 * folders, which depend on environment variables of the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/desktop/CommandLine.h"

namespace {

// Puts a program name in front, since the parser takes a count and an array as main() does and the
// options start at index 1. The array has no closing null pointer, so its end is known only from
// the count.
desktop::CommandLineResult parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "pelmora");
    return desktop::parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// ADD_FAILURE records the error but does not stop the test, so default Options are returned for
// the caller's checks to go on with.
desktop::Options parseGood(std::vector<const char*> arguments) {
    auto result = parse(arguments);
    if (auto* error = std::get_if<desktop::CommandLineError>(&result))
        ADD_FAILURE() << error->message;
    return std::get_if<desktop::Options>(&result) ? std::get<desktop::Options>(result)
                                                  : desktop::Options{};
}

TEST(CommandLine, DefaultsWithoutOptions) {
    desktop::Options options = parseGood({});
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.frameWidth, 640);
    EXPECT_EQ(options.frameHeight, 960);
    // One of the three being set is enough to make the whole expression true and fail the check.
    EXPECT_FALSE(options.seed || options.seconds || options.frames);
    EXPECT_FALSE(options.drawOnDemand);
}

TEST(CommandLine, EveryOptionIsTaken) {
    desktop::Options options =
        parseGood({"--headless", "--frame-size",    "1080x1920", "--assets", "a",     "--writable",
                   "w",          "--storage",       "s",         "--lang",   "zh",    "--seed",
                   "42",         "--seconds",       "2.5",       "--frames", "90",    "--script",
                   "x.script",   "--screenshot",    "last.png",  "--shots",  "shots", "--trace",
                   "t.jsonl",    "--draw-on-demand"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frameWidth, 1080);
    EXPECT_EQ(options.frameHeight, 1920);
    EXPECT_EQ(options.assetsDir, "a");
    EXPECT_EQ(options.writableDir, "w");
    EXPECT_EQ(options.storageDir, "s");
    EXPECT_EQ(options.language, "zh");
    EXPECT_EQ(options.seed, 42u);
    // 2.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.scriptFile, "x.script");
    EXPECT_EQ(options.screenshotFile, "last.png");
    EXPECT_EQ(options.shotsDir, "shots");
    EXPECT_EQ(options.traceFile, "t.jsonl");
    EXPECT_TRUE(options.drawOnDemand);
}

TEST(CommandLine, LaunchOptionsPassOnAsTheyStandEveryFoodValueKept) {
    // The keys lose their leading dashes. A multimap keeps both food entries and holds equal keys
    // in the order they were inserted, so the comparison also checks that order.
    desktop::Options options = parseGood({"--start-at", "CookieBake", "--food", "cookieFlavor=7",
                                          "--food", "cookieShapes=2,2,5,0,1,3"});
    const std::multimap<std::string, std::string> expected = {{"start-at", "CookieBake"},
                                                              {"food", "cookieFlavor=7"},
                                                              {"food", "cookieShapes=2,2,5,0,1,3"}};
    EXPECT_EQ(options.launchOptions, expected);
}

// Help is the result even when a good option comes before it.
TEST(CommandLine, HelpWins) {
    EXPECT_TRUE(std::holds_alternative<desktop::HelpRequested>(parse({"--headless", "--help"})));
    EXPECT_TRUE(std::holds_alternative<desktop::HelpRequested>(parse({"-h"})));
}

// Each row is compared with the whole message. A value that is absent (--script at the end) and
// one that is empty (--trace with "") give different messages, and a word that starts with a dash
// is still taken as the value, as in --seed -3.
TEST(CommandLine, BadOptionsAreRefusedWithTheReason) {
    const std::pair<std::vector<const char*>, std::string> table[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--script"}, "option --script needs a value"},
        {{"--frame-size", "640"}, "bad value '640' for --frame-size"},
        {{"--frame-size", "0x960"}, "bad value '0x960' for --frame-size"},
        {{"--frame-size", "640x960x2"}, "bad value '640x960x2' for --frame-size"},
        {{"--frame-size", "-640x960"}, "bad value '-640x960' for --frame-size"},
        {{"--seconds", "0"}, "bad value '0' for --seconds"},
        {{"--seconds", "inf"}, "bad value 'inf' for --seconds"},
        {{"--seconds", "2s"}, "bad value '2s' for --seconds"},
        {{"--frames", "-1"}, "bad value '-1' for --frames"},
        {{"--frames", "1.5"}, "bad value '1.5' for --frames"},
        {{"--seed", "-3"}, "bad value '-3' for --seed"},
        {{"--trace", ""}, "bad value '' for --trace"},
        {{"--food", "cookieFlavor"}, "bad value 'cookieFlavor' for --food"},
        {{"--food", "=3"}, "bad value '=3' for --food"},
        {{"--start-at", ""}, "bad value '' for --start-at"},
    };
    for (const auto& [arguments, message] : table) {
        auto result = parse(arguments);
        auto* error = std::get_if<desktop::CommandLineError>(&result);
        // Stops before a null pointer is read below; the expected message tells which row failed.
        ASSERT_NE(error, nullptr) << message;
        EXPECT_EQ(error->message, message);
    }
}

// The variables are read at each call: the same two functions first follow the XDG values and
// then, once these are unset, fall back to folders under HOME.
TEST(CommandLine, DefaultFoldersFollowTheXdgVariables) {
    setenv("HOME", "/home/kid", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    setenv("XDG_PICTURES_DIR", "/pics", 1);
    EXPECT_EQ(desktop::defaultWritableDir(), "/data/pelmora");
    EXPECT_EQ(desktop::defaultStorageDir(), "/pics/pelmora");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(desktop::defaultWritableDir(), "/home/kid/.local/share/pelmora");
    EXPECT_EQ(desktop::defaultStorageDir(), "/home/kid/Pictures/pelmora");
}

}  // namespace
