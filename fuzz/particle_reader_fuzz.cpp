// Emitter property lists from memory: the config read from them, then a system built from it
// run through a few frames of emission, stopping, resetting and moving, without a picture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {

void runSystem(ParticleSystem* system) {
    for (float dt : {1.0f / 60.0f, 0.5f, 3.0f, 0.0f, 1.0f / 60.0f}) {
        system->update(dt);
        system->setPosition(system->getPosition().x + 7.0f, 3.0f);
        (void)system->getParticlePositions();
    }
    system->stopSystem();
    system->update(1.0f);
    system->resetSystem();
    system->update(0.25f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz_support::quietInput(data, size);
    if (std::optional<ParticleConfig> config = readParticleConfig(text, "fuzz.plist")) {
        // No GL context here: the system draws nothing and needs no picture.
        if (ParticleSystem* system = ParticleSystem::createWithConfig(*config, nullptr))
            runSystem(system);
    }
    AutoreleasePool::getInstance()->clear();
    return 0;
}
