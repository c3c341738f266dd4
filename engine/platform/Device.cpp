/*
 * Answers questions about the user's language, clock and picture folder, and passes requests to
 * open an address or end the process to replaceable handlers. Language codes are cut out of locale
 * strings, kept in one process-wide value and mapped to an enum when asked for. That value, the
 * two handlers and the storage path live in function-local statics, so each is set up on first
 * use, whatever the order of static initialisation elsewhere.
 */
#include "engine/platform/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

extern char** environ;

namespace engine {
namespace {

const char* kLogTag = "device";

struct KnownLanguage {
    const char* code;
    LanguageType type;
};

constexpr std::array<KnownLanguage, 11> kKnownLanguages{{
    {"en", LanguageType::ENGLISH},
    {"zh", LanguageType::CHINESE},
    {"fr", LanguageType::FRENCH},
    {"de", LanguageType::GERMAN},
    {"es", LanguageType::SPANISH},
    {"it", LanguageType::ITALIAN},
    {"pt", LanguageType::PORTUGUESE},
    {"ru", LanguageType::RUSSIAN},
    {"ja", LanguageType::JAPANESE},
    {"ko", LanguageType::KOREAN},
    {"ar", LanguageType::ARABIC},
}};

constexpr std::array<const char*, 3> kOpenableSchemes{"http", "https", "mailto"};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string toLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isAllLetters(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalpha(c) != 0; });
}

// Empty until the frontend or the first question fills it.
std::string& currentLanguageCode() {
    static std::string code;
    return code;
}

std::string schemeOf(const std::string& url) {
    std::size_t colon = url.find(':');
    return colon == std::string::npos ? std::string() : toLower(url.substr(0, colon));
}

bool isOpenableScheme(const std::string& scheme) {
    return std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) !=
           kOpenableSchemes.end();
}

// Started directly (no shell, so nothing in the address is interpreted); a detached waiter
// reaps the child whenever the program ends.
bool spawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers refer into `argv`, which outlives the spawn call. The const_cast only satisfies
    // the C signature, and the list must end with a null pointer.
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Looks the program up along PATH and returns the error number directly instead of setting
    // errno.
    int error = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        logTagged(LogPriority::Error, kLogTag, "cannot start %s: %s", args[0],
                  std::strerror(error));
        return false;
    }
    // Without the wait, each finished child would stay behind as a zombie. The exit status is
    // dropped, so true means started, not succeeded.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

Device::LaunchHandler& launchHandler() {
    static Device::LaunchHandler handler = spawnDetached;
    return handler;
}

void defaultExit(int status) {
    std::fflush(nullptr);
    // Runs static destructors but does not unwind the stack, so callers' local objects are not
    // destroyed.
    std::exit(status);
}

std::function<void(int)>& exitHandler() {
    static std::function<void(int)> handler = defaultExit;
    return handler;
}

}  // namespace

// Takes the first entry of a colon-separated list and cuts it at the region or encoding:
// "pt_BR.UTF-8:en" gives "pt". "C" is too short and "POSIX" too long, so both give an empty
// string.
std::string Device::languageCodeFromLocale(const std::string& locale) {
    std::string first = locale.substr(0, locale.find(':'));
    std::string code = first.substr(0, first.find_first_of("_-.@"));
    if (code.size() < 2 || code.size() > 3 || !isAllLetters(code))
        return {};
    return toLower(code);
}

// Unset and unusable values are passed over: with LC_ALL=C and LANG=de_DE, and the others unset,
// the answer is "de".
std::string Device::languageCodeFromEnvironment() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        std::string code = value ? languageCodeFromLocale(value) : std::string();
        if (!code.empty())
            return code;
    }
    return "en";
}

LanguageType Device::languageTypeFromCode(const std::string& code) {
    for (const KnownLanguage& known : kKnownLanguages) {
        if (code == known.code)
            return known.type;
    }
    // A code outside the table, such as "sv", counts as English here, while
    // getCurrentLanguageCode() still returns "sv".
    return LanguageType::ENGLISH;
}

// Text without a usable code leaves the current language unchanged.
bool Device::setLanguageCode(const std::string& codeOrLocale) {
    std::string code = languageCodeFromLocale(codeOrLocale);
    if (code.empty())
        return false;
    currentLanguageCode() = code;
    return true;
}

std::string Device::getCurrentLanguageCode() {
    // The environment is read once; later changes to it go unnoticed.
    if (currentLanguageCode().empty())
        currentLanguageCode() = languageCodeFromEnvironment();
    return currentLanguageCode();
}

LanguageType Device::getCurrentLanguage() {
    return languageTypeFromCode(getCurrentLanguageCode());
}

void Device::setOpenURLHandler(LaunchHandler handler) {
    // An empty handler restores the default, so the stored function can always be called.
    launchHandler() = handler ? std::move(handler) : spawnDetached;
}

bool Device::openURL(const std::string& url) {
    if (!isOpenableScheme(schemeOf(url))) {
        logTagged(LogPriority::Warn, kLogTag,
                  "not opening \"%s\": only http, https and mailto addresses are opened",
                  url.c_str());
        return false;
    }
    traceEvent("url", {{"url", url}});
    return launchHandler()({"xdg-open", url});
}

void Device::setExitHandler(std::function<void(int status)> handler) {
    exitHandler() = handler ? std::move(handler) : defaultExit;
}

void Device::exitProcess(int status) {
    // A replacement handler may return, so callers cannot count on control ending here.
    exitHandler()(status);
}

std::int64_t Device::currentTimeMillis() {
    using namespace std::chrono;
    // Wall-clock time, which can jump when the system clock is adjusted.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Device::seedRandom(unsigned seed) {
    std::srand(seed);
}

namespace {

std::string& externalStoragePath() {
    static std::string path = [] {
        const char* home = std::getenv("HOME");
        // An unset or empty HOME gives an empty path. The folder is neither checked nor created.
        return home && *home ? std::string(home) + "/Pictures" : std::string();
    }();
    return path;
}

}  // namespace

void Device::setExternalStoragePath(const std::string& path) {
    externalStoragePath() = path;
}

std::string Device::getExternalStoragePath() {
    return externalStoragePath();
}

}  // namespace engine
