#pragma once

namespace engine {

class Texture2D;

// A white disc whose alpha falls off towards the rim: what particles look like when their
// picture is missing. Made once per process; null (logged) without a GL context.
Texture2D* softDotTexture();

}  // namespace engine
