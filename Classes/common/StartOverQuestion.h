#pragma once

#include <string>

class Dialog;
class DialogCallback;

namespace engine {
class Node;
}  // namespace engine

// The question "start over?" of the back key and of the home buttons: the code-built dialog
// with a no and a yes, on the lower left corner of the visible area. It goes onto the screen
// itself, above every button and hint of the screen, so that nothing under its veil reacts.
class StartOverQuestion {
  public:
    static constexpr int kZOrder = 9999;
    // The cake screens' back-key question and its user data.
    static constexpr const char* kCakeQuestion = "Are you sure you want to start over?";
    static constexpr int kCakeUserData = 103;

    // Null when the dialog could not be built (the question is then not asked).
    static Dialog* ask(engine::Node* screen, DialogCallback* callback, int userData,
                       const std::string& question);
    // The answer yes of the cake screens' back key: back to the bottom of the scene stack, and
    // a new home screen replaces it there without a transition.
    static void goHomeAtOnce();
};
