// Armature files from memory: every armature read from them is built (bones without their
// pictures, which are not on disk) and every animation played once and looped.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/fx/Armature.h"

using namespace engine;

namespace {

void playEveryAnimation(Armature* armature) {
    for (const ArmatureAnimationData& animation : armature->getArmatureData().animations) {
        for (int loop : {-1, 0, 1}) {
            armature->getAnimation()->play(animation.name, 3, loop);
            for (float dt : {1.0f / 60.0f, 0.5f, 10.0f})
                armature->update(dt);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz_support::quietInput(data, size);
    if (auto armatures = readArmatureFile(text, "", "fuzz.ExportJson")) {
        for (const ArmatureData& data : *armatures) {
            if (Armature* armature = Armature::createWithData(data))
                playEveryAnimation(armature);
        }
    }
    AutoreleasePool::getInstance()->clear();
    return 0;
}
