#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace desktop {

// What a run of the executable was asked to do.
struct Options {
    bool headless = false;
    int frameWidth = 640;
    int frameHeight = 960;
    std::string assetsDir;  // empty: the build's asset pack, when it exists
    std::string writableDir;
    std::string storageDir;
    std::string language;  // empty: the user's locale
    std::optional<unsigned> seed;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::string scriptFile;
    std::string screenshotFile;
    std::string shotsDir;
    std::string traceFile;
    bool drawOnDemand = false;
    bool demo = false;  // the engine demo screen instead of the game
    // Handed to the game as they are: "start-at" (a screen name) and "food" (KEY=VALUE, any
    // number of them).
    std::multimap<std::string, std::string> launchOptions;
};

struct HelpRequested {};
struct CommandLineError {
    std::string message;
};

using CommandLineResult = std::variant<Options, HelpRequested, CommandLineError>;

CommandLineResult parseCommandLine(int argc, const char* const argv[]);
std::string usageText(const std::string& program);

// The folders a run uses when the command line names none, from the XDG variables and HOME.
std::string defaultWritableDir();
std::string defaultStorageDir();

}  // namespace desktop
