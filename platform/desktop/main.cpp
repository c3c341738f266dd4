/*
 * Starts the desktop program: after tuning the allocator it parses the command line, then prints
 * the help (status 0), reports a bad command line on stderr (status 2) or passes the options to
 * runDesktop and returns its status.
 */
#include <cstdio>
#include <string>
#include <variant>

#include "platform/desktop/AllocatorTuning.h"
#include "platform/desktop/CommandLine.h"
#include "platform/desktop/DesktopRun.h"

int main(int argc, char** argv) {
    desktop::tuneAllocatorForFrames();
    desktop::CommandLineResult parsed = desktop::parseCommandLine(argc, argv);
    if (std::holds_alternative<desktop::HelpRequested>(parsed)) {
        std::fputs(desktop::usageText(argv[0]).c_str(), stdout);
        return 0;
    }
    if (auto* error = std::get_if<desktop::CommandLineError>(&parsed)) {
        std::fprintf(stderr, "pelmora: %s\nTry '%s --help'.\n", error->message.c_str(), argv[0]);
        return 2;
    }
    return desktop::runDesktop(std::get<desktop::Options>(parsed));
}
