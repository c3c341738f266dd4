#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LanguageType {
    ENGLISH,
    CHINESE,
    FRENCH,
    GERMAN,
    SPANISH,
    ITALIAN,
    PORTUGUESE,
    RUSSIAN,
    JAPANESE,
    KOREAN,
    ARABIC,
};

// Services of the device the game runs on: language, web addresses, exit, clock, randomness.
class Device {
  public:
    // --- Language ----------------------------------------------------------------------------
    // The two-letter code of a locale name: "zh_CN.UTF-8" -> "zh", "pt-BR" -> "pt",
    // "fr:en" (a LANGUAGE list) -> "fr". Empty for "C", "POSIX" and anything unusable.
    static std::string languageCodeFromLocale(const std::string& locale);
    // From LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the first that names a language; else "en".
    static std::string languageCodeFromEnvironment();
    // Codes without an enumerator of their own read as ENGLISH, the game's default language.
    static LanguageType languageTypeFromCode(const std::string& code);

    // The frontend's choice (--lang); accepts a code or a locale name. Until it is called the
    // environment decides. False (and nothing changes) for an unusable value.
    static bool setLanguageCode(const std::string& codeOrLocale);
    static std::string getCurrentLanguageCode();
    static LanguageType getCurrentLanguage();

    // --- Web addresses -------------------------------------------------------------------------
    // Receives the program and its arguments that would open an address; true when launched.
    using LaunchHandler = std::function<bool(const std::vector<std::string>& argv)>;
    // Tests and headless runs record instead of launching; nullptr restores the real launch.
    static void setOpenURLHandler(LaunchHandler handler);
    // Opens http, https and mailto addresses in the desktop's browser or mail program
    // ("xdg-open" with the address as its one argument, started directly, no shell). Other
    // schemes are refused with a log line. True when the address was handed over.
    static bool openURL(const std::string& url);

    // --- Process -------------------------------------------------------------------------------
    // The frontend may intercept exit to end its loop cleanly; nullptr restores the default,
    // which flushes the log streams and ends the process.
    static void setExitHandler(std::function<void(int status)> handler);
    static void exitProcess(int status);

    // --- Time and randomness --------------------------------------------------------------------
    // Wall clock: milliseconds since 1970-01-01 UTC.
    static std::int64_t currentTimeMillis();

    // The device's external storage folder (album and share pictures). The frontend sets it;
    // until then it is the user's pictures folder ($HOME/Pictures), or "" without a home.
    static void setExternalStoragePath(const std::string& path);
    static std::string getExternalStoragePath();
    // Seeds the C library's rand(), which the game code draws from.
    static void seedRandom(unsigned seed);
};

}  // namespace engine
