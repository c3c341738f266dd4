#pragma once

#include <string>
#include <vector>

#include "engine/platform/Application.h"

namespace engine {
class Node;
}

// Starting the game at one making step screen with a prepared food record, for tests and for
// playing one screen: the launch options "start-at" (a screen name) and "food" (KEY=VALUE,
// any number). The screens have a table of their own here; the class registry's names are
// fixed by the game's design and name other classes.
class StartOption {
  public:
    // In the order of the cake line, the cookie line, then the fruit tart's.
    static std::vector<std::string> startableScreens();

    // Checks every option, then applies the food values and makes the named screen, or
    // returns null when no screen is named. On a mistake nothing is applied, null is returned
    // and `error` says what is allowed.
    static engine::Node* createStartScreen(const engine::LaunchOptions& options,
                                           std::string& error);
};
