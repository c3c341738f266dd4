#pragma once

namespace engine {
class Application;
}

// The game's application delegate; the game defines this, and the frontend owns the result.
engine::Application* createApplication();
