#pragma once

#include "platform/desktop/CommandLine.h"

namespace desktop {

// Runs the game as the options say; the process's exit status.
int runDesktop(const Options& options);

}  // namespace desktop
