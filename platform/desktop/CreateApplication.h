#pragma once

namespace engine {
class Application;
}

// The game's application delegate; the game defines this, and the frontend owns the result.
engine::Application* createApplication();
// The engine demo screen that the frontend's own tests play against (--demo).
engine::Application* createDemoApplication();
