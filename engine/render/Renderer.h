#pragma once

namespace engine {

class Node;

// What the director needs from the drawing backend. The GL renderer implements it; a
// process without one (unit tests, draw-on-demand runs) simply draws nothing.
class Renderer {
  public:
    virtual ~Renderer() = default;
    // Visits the tree and draws one frame into the screen.
    virtual void renderFrame(Node* root) = 0;
    // Executes every queued command now (off-screen targets complete before it returns).
    virtual void flush() = 0;
};

}  // namespace engine
