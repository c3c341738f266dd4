#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class EmitterMode { Gravity, Radius };

// Where particles live once emitted. Free: they stay where they were emitted in world space.
// Relative: they follow the emitter's parent but not the emitter. Grouped: they move with the
// emitter.
enum class ParticlePositionType { Free, Relative, Grouped };

// A value and how far each particle may stray from it either way.
struct Varied {
    float value = 0.0f;
    float variance = 0.0f;
};

struct VariedColor {
    Color4F value{1.0f, 1.0f, 1.0f, 1.0f};
    Color4F variance{0.0f, 0.0f, 0.0f, 0.0f};
};

// Everything an emitter file describes. Angles are degrees (counter-clockwise from +x for the
// emission angle, clockwise for the particles' own spin, as for nodes); lengths are design
// units; times are seconds.
struct ParticleConfig {
    static constexpr float DURATION_FOR_EVER = -1.0f;
    // A finish size of this value means "keep the start size".
    static constexpr float SIZE_SAME_AS_START = -1.0f;
    // More than this in one system is an authoring fault, not a wish.
    static constexpr int MAX_TOTAL_PARTICLES = 10000;

    EmitterMode mode = EmitterMode::Gravity;
    ParticlePositionType positionType = ParticlePositionType::Free;
    int totalParticles = 0;
    float duration = DURATION_FOR_EVER;
    float emissionRate = 0.0f;  // particles per second

    Varied life;
    Varied angle;
    Vec2 sourcePositionVariance;
    Varied startSize;
    Varied finishSize{SIZE_SAME_AS_START, 0.0f};
    Varied startSpin;
    Varied finishSpin;
    VariedColor startColor;
    VariedColor finishColor;

    // Gravity mode.
    Vec2 gravity;
    Varied speed;
    Varied radialAcceleration;
    Varied tangentialAcceleration;

    // Radius mode: particles spiral from the start radius to the finish radius.
    Varied startRadius;
    Varied finishRadius;
    Varied rotatePerSecond;

    // As written in the file (GL enums); the system adapts it to premultiplied pictures.
    BlendFunc blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // As written in the file; resolved by the system.
    std::string textureFileName;
};

// Reads an emitter property list. `fileForLog` names the file in log lines. Null (logged) when
// the text is not a property list holding a dictionary; single bad values are logged and
// replaced by their defaults.
std::optional<ParticleConfig> readParticleConfig(const std::string& text,
                                                 const std::string& fileForLog);

}  // namespace engine
